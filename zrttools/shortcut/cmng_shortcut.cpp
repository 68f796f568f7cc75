#include "shortcut/cmng_shortcut.h"

#include <algorithm>

#include "log/log_routines.h"
#include "keys/key_names.h"
#include "shortcut/keyboard_settings.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Keys::kShortcutRowsKey;
using Zenro::Keys::MakeComboKey;
using Zenro::Keys::ReadShortcutKeyPart;
using Zenro::Utility::FindJsonMember;
using Zenro::Utility::FindJsonMemberUtf8;
using Zenro::Utility::FormatString;

namespace {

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
    table.reserve(rows.size());
    for (const Json::Value& row : rows) {
        if (!row.isObject())
            continue;
        uint32_t mask = 0, virtualKey = 0;
        int32_t action = 0;
        if (!ReadShortcutKeyPart(row, "控制键", mask) || !ReadShortcutKeyPart(row, "快捷键", virtualKey) ||
            !ReadAction(row, action))
            continue;
        table.push_back({MakeComboKey(virtualKey, mask), action, &row});
    }
    // Of several rows for one combination the last one wins: a stable sort keeps
    // them in row order, and the last of each run is kept.
    std::stable_sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.combo < b.combo; });
    auto kept = table.begin();
    for (auto it = table.begin(); it != table.end(); ++it) {
        const auto next = it + 1;
        if (next == table.end() || next->combo != it->combo)
            *kept++ = *it;
    }
    table.erase(kept, table.end());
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
    const uint32_t combo = MakeComboKey(virtualKey, mask);
    const auto it = std::lower_bound(m_table.begin(), m_table.end(), combo,
                                     [](const Entry& entry, uint32_t key) { return entry.combo < key; });
    if (it == m_table.end() || it->combo != combo)
        return 0;
    option = *it->option;
    return it->command;
}
