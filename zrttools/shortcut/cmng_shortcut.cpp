#include "shortcut/cmng_shortcut.h"

#include "app/log_routines.h"
#include "shortcut/key_names.h"
#include "shortcut/keyboard_settings.h"
#include "util/format.h"
#include "util/json_read.h"

namespace {

// One half of the combination key: an integral number (its low 16 bits), 0
// when absent or of another kind; text makes the row unusable.
bool ReadKeyPart(const Json::Value& row, const char* key, uint32_t& part)
{
    part = 0;
    const Json::Value* member = FindJsonMemberUtf8(row, key);
    if (member == nullptr)
        return true;
    if (member->isString())
        return false;
    if (member->isInt64())
        part = static_cast<uint32_t>(member->asInt64()) & 0xFFFFu;
    else if (member->isUInt64())
        part = static_cast<uint32_t>(member->asUInt64()) & 0xFFFFu;
    return true;
}

// The action: absent or null is 0; a number is taken as an integer; anything
// else (text, boolean, container, a number beyond 32 bits) makes the row unusable.
bool ReadAction(const Json::Value& row, int32_t& action)
{
    action = 0;
    const Json::Value* member = FindJsonMemberUtf8(row, "动作");
    if (member == nullptr || member->isNull())
        return true;
    if (member->isInt()) {
        action = member->asInt();
        return true;
    }
    if (member->isDouble() && !member->isIntegral()) {
        const double value = member->asDouble();
        if (value > -2147483649.0 && value < 2147483648.0) {
            action = static_cast<int32_t>(value);
            return true;
        }
    }
    return false;
}

}  // namespace

CMngShortcut::Table CMngShortcut::BuildTable(const Json::Value& rows)
{
    Table table;
    if (!rows.isArray() && !rows.isObject())
        return table;
    for (const Json::Value& row : rows) {
        if (!row.isObject())
            continue;
        uint32_t mask = 0, virtualKey = 0;
        int32_t action = 0;
        if (!ReadKeyPart(row, "控制键", mask) || !ReadKeyPart(row, "快捷键", virtualKey) || !ReadAction(row, action))
            continue;
        // Of several rows for one combination the last one wins.
        Entry& entry = table[MakeComboKey(virtualKey, mask)];
        entry.command = action;
        entry.option = &row;
    }
    return table;
}

void CMngShortcut::LoadShortcuts()
{
    m_table.clear();
    m_settings.reset();
    auto settings = std::make_shared<const Json::Value>(ReadShortcutSettings());
    const Json::Value* rows = FindJsonMember(*settings, kShortcutRowsKey);
    if (rows == nullptr)
        return;
    // Built aside, so a failure part-way never leaves a partial table in use.
    Table table = BuildTable(*rows);
    m_settings = std::move(settings);
    m_table = std::move(table);
}

int32_t CMngShortcut::GetCommandForKey(uint16_t virtualKey, uint16_t mask, Json::Value& option)
{
    AccountLog(14, Json::Value(),
               FormatString(L"CMngShortcut::GetCommand,wKey=%d,wCommand=%d", static_cast<int>(virtualKey),
                            static_cast<int>(mask)),
               std::wstring(), std::wstring());
    const auto it = m_table.find(MakeComboKey(virtualKey, mask));
    if (it == m_table.end())
        return 0;
    option = *it->second.option;
    return it->second.command;
}
