/*
 * Reduces one stored half of a key combination to 16 bits, with text reported as a failure.
 */
#include "keys/hot_key_record.h"

#include "util/json_read.h"

using Zenro::Utility::FindJsonMemberUtf8;

namespace Zenro {
namespace Keys {

bool ReadShortcutKeyPart(const Json::Value& row, const char* key, uint32_t& part)
{
    part = 0;
    const Json::Value* member = FindJsonMemberUtf8(row, key);
    if (member == nullptr)
        return true;
    if (member->isString())
        return false;
    // JsonCpp also accepts a real without a fraction here: 112.0 reads 112, while 112.5 and
    // booleans leave part at 0. A stored -1 becomes 65535.
    if (member->isInt64())
        part = static_cast<uint32_t>(member->asInt64()) & 0xFFFFu;
    else if (member->isUInt64())
        part = static_cast<uint32_t>(member->asUInt64()) & 0xFFFFu;
    return true;
}

}  // namespace Keys
}  // namespace Zenro
