/*
 * Edits and checks the keyboard-order rows as JSON values. HotKeySettings copies the record and
 * gathers its rows into an array; Add and Replace pass a row through ApplyChoice, and Record
 * writes the array and the flag over the copy. The checks work from the rows afresh on each call:
 * RowCombo leaves out rows without a usable key, RowsByCombo groups the rest, and the last index
 * of a group is the row in force. Indices count from 0, the row numbers in the texts from 1.
 */
#include "hotkey_settings.h"

#include <algorithm>
#include <map>

#include "figure_text.h"
#include "keys/action_ids.h"
#include "keys/hot_key_record.h"
#include "keys/key_names.h"
#include "keys/shortcut_list_text.h"
#include "keys/typing_keys.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Keys::IsHostKey;
using Zenro::Keys::kDecreaseQuantity;
using Zenro::Keys::KeyText;
using Zenro::Keys::kIncreaseQuantity;
using Zenro::Keys::kRestrictOtherHotKeysKey;
using Zenro::Keys::kSendOrderConfirm;
using Zenro::Keys::kSendOrderNoConfirm;
using Zenro::Keys::kShortcutRowsKey;
using Zenro::Keys::MakeComboKey;
using Zenro::Keys::ReadShortcutKeyPart;
using Zenro::Keys::ShortcutRowText;
using Zenro::Keys::TypesIntoFocus;
using Zenro::Utility::FindJsonMember;
using Zenro::Utility::FindJsonMemberUtf8;
using Zenro::Utility::FormatString;
using Zenro::Utility::GetJsonBool;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::IntToString;
using Zenro::Utility::JsonKey;

namespace {

constexpr int kBuy = 48, kSell = 49;

// Tells a member that holds a whole number from one that is missing or of another type, which a
// read with a fallback would hide.
bool HasIntegral(const Json::Value& row, const char* key)
{
    const Json::Value* member = FindJsonMemberUtf8(row, key);
    return member != nullptr && member->isIntegral() && !member->isBool();
}

std::wstring ComboText(unsigned mask, unsigned virtualKey)
{
    // A key without a text is shown by its number, so that a warning still says which key it
    // means.
    const std::wstring text = KeyText(mask & 0xFFu, virtualKey);
    return text.empty() ? FormatString(L"键码 %d", static_cast<int>(virtualKey)) : text;
}

std::wstring RowNumber(size_t index)
{
    return IntToString(static_cast<int>(index + 1));
}

// The combination a row binds, when the dispatch loads it.
bool RowCombo(const Json::Value& row, unsigned& mask, unsigned& virtualKey)
{
    // Key 0 binds nothing; without this test, rows that have no key yet would count as conflicts
    // with each other.
    return row.isObject() && ReadShortcutKeyPart(row, "控制键", mask) &&
           ReadShortcutKeyPart(row, "快捷键", virtualKey) && virtualKey != 0;
}

// Rows by combination, in row order: the dispatch keeps the last of each.
std::map<uint32_t, std::vector<size_t>> RowsByCombo(const Json::Value& rows)
{
    // Indices go in ascending, so back() is the last row of a combination; the callers depend on
    // that.
    std::map<uint32_t, std::vector<size_t>> byCombo;
    if (rows.isArray())
        for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
            unsigned mask = 0, virtualKey = 0;
            if (RowCombo(rows[i], mask, virtualKey))
                byCombo[MakeComboKey(virtualKey, mask)].push_back(i);
        }
    return byCombo;
}

// Joins the row numbers into one phrase: indices 0 and 2 give "第1、3行".
std::wstring RowList(const std::vector<size_t>& indices)
{
    std::wstring list;
    for (size_t index : indices) list += (list.empty() ? L"第" : L"、") + RowNumber(index);
    return list + L"行";
}

}  // namespace

// ApplyChoice uses this to decide which members to write or remove, and FindHotKeyConflicts to
// decide which rows are orders, so a new action that reads one of these members has to be added
// here.
ActionMembers MembersOfAction(int action)
{
    ActionMembers members;
    members.direction = members.offset = action == kSendOrderConfirm || action == kSendOrderNoConfirm;
    members.step = action == kIncreaseQuantity || action == kDecreaseQuantity;
    return members;
}

int QuantityStepOfText(const std::wstring& text)
{
    long long step = 1;
    // "0", "1000000" and "12x" all give 1.
    return ReadWholeNumber(text, 1, 999999, step) ? static_cast<int>(step) : 1;
}

HotKeyChoice ChoiceOfRow(const Json::Value& row)
{
    HotKeyChoice choice;
    choice.mask = static_cast<unsigned>(GetJsonInt(row, L"控制键", 0)) & 0xFFu;
    choice.virtualKey = static_cast<unsigned>(GetJsonInt(row, L"快捷键", 0)) & 0xFFFFu;
    choice.action = GetJsonInt(row, L"动作", 0);
    // Anything but 49 becomes a buy, so the editor has one of its two directions to show.
    choice.direction = GetJsonInt(row, L"买卖", kBuy) == kSell ? kSell : kBuy;
    choice.offset = GetJsonInt(row, L"开平", 48);
    // A missing offset has already become 48; any other value that is neither 48 nor 49 turns into
    // 50.
    if (choice.offset != 48 && choice.offset != 49)
        choice.offset = 50;
    choice.step = GetJsonInt(row, L"增减下单数量", 1);
    return choice;
}

Json::Value ApplyChoice(const Json::Value& row, const HotKeyChoice& choice)
{
    Json::Value out = row.isObject() ? row : Json::Value(Json::objectValue);
    // Only the Alt, Ctrl and Shift bits are stored: a mask of 10 (8 + 2) is written as 2.
    out["控制键"] = static_cast<int>(choice.mask & 7u);
    out["快捷键"] = static_cast<int>(choice.virtualKey);
    out["动作"] = choice.action;
    // Members the action does not read are removed, so a row changed from an order to another
    // action keeps no old direction or offset.
    const ActionMembers members = MembersOfAction(choice.action);
    if (members.direction)
        out["买卖"] = choice.direction;
    else
        out.removeMember("买卖");
    if (members.offset)
        out["开平"] = choice.offset;
    else
        out.removeMember("开平");
    if (members.step)
        out["增减下单数量"] = choice.step > 0 ? choice.step : 1;
    else
        out.removeMember("增减下单数量");
    return out;
}

std::vector<HotKeyWarning> FindHotKeyConflicts(const Json::Value& rows)
{
    std::vector<HotKeyWarning> warnings;
    if (!rows.isArray())
        return warnings;
    // The first pass looks at each row by itself; the second, over the groups, finds combinations
    // set more than once.
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        const Json::Value& row = rows[i];
        unsigned mask = 0, virtualKey = 0;
        if (!RowCombo(row, mask, virtualKey))
            continue;
        const std::wstring where = L"第" + RowNumber(i) + L"行 " + ComboText(mask, virtualKey);
        // A key the terminal keeps gets no second warning about typing. The lambda answers as if
        // an input had the focus, so the warning does not depend on where the focus is now.
        if (IsHostKey(virtualKey, static_cast<uint16_t>(mask)))
            warnings.push_back({{i}, where + L"：终端用这个键开启和关闭键盘下单，它不会到达键盘下单", true});
        else if (TypesIntoFocus(virtualKey, static_cast<uint16_t>(mask), [] { return true; }))
            warnings.push_back({{i}, where + L"：输入框有焦点时这个键输入到框中，只在没有输入框有焦点时生效"});
        const int action = GetJsonInt(row, L"动作", 0);
        if (MembersOfAction(action).direction) {
            // The fallback 0 is neither buy nor sell. The stored member is checked here and not
            // ChoiceOfRow's result, which would fill in a buy and hide the gap.
            const int direction = GetJsonInt(row, L"买卖", 0);
            const bool noDirection = !HasIntegral(row, "买卖") || (direction != kBuy && direction != kSell);
            const bool noOffset = !HasIntegral(row, "开平");
            if (noDirection || noOffset)
                warnings.push_back({{i},
                                    where + L"：报单没有设置" +
                                        (noDirection && noOffset ? L"买卖和开平"
                                         : noDirection           ? L"买卖"
                                                                 : L"开平")});
        }
    }
    for (const auto& [combo, indices] : RowsByCombo(rows)) {
        if (indices.size() < 2)
            continue;
        // Takes the combination apart again: the key is in the upper 16 bits, the mask in the
        // lower. 0x00410002 is key 65 with mask 2, Ctrl.
        const unsigned virtualKey = combo >> 16, mask = combo & 0xFFFFu;
        warnings.push_back({indices,
                            ComboText(mask, virtualKey) + L" 设置了" + IntToString(static_cast<int>(indices.size())) +
                                L"次（" + RowList(indices) + L"），按下时第" + RowNumber(indices.back()) + L"行生效",
                            true});
    }
    // WarningsCaption speaks of the first so many warnings, which holds only with these in front.
    // The stable form keeps the order within both parts.
    std::stable_partition(warnings.begin(), warnings.end(), [](const HotKeyWarning& w) { return w.changesKey; });
    return warnings;
}

std::vector<std::optional<size_t>> FindOverridingRows(const Json::Value& rows)
{
    // Rows without an override stay empty. If rows 0, 2 and 5 share a combination, 0 and 2 both
    // get 5, not the next row in line.
    std::vector<std::optional<size_t>> overriding(rows.isArray() ? rows.size() : 0);
    for (const auto& [combo, indices] : RowsByCombo(rows))
        for (size_t index : indices)
            if (index != indices.back())
                overriding[index] = indices.back();
    return overriding;
}

std::wstring OverrideNote(const Json::Value& rows, size_t row)
{
    unsigned mask = 0, virtualKey = 0;
    if (!rows.isArray() || row >= rows.size() || !RowCombo(rows[static_cast<Json::ArrayIndex>(row)], mask, virtualKey))
        return std::wstring();
    // RowCombo has succeeded for this row, so its group exists and contains at least the row
    // itself.
    const std::vector<size_t> same = RowsByCombo(rows)[MakeComboKey(virtualKey, mask)];
    if (same.size() < 2)
        return std::wstring();
    const std::wstring key = ComboText(mask, virtualKey);
    // A later row wins even if this one also overrides earlier rows, so only the later one is
    // named.
    if (same.back() != row)
        return L"第" + RowNumber(row) + L"行的 " + key + L" 不生效：第" + RowNumber(same.back()) + L"行也设置了它";
    // This row is the last of its group, so all the others come before it.
    std::vector<size_t> earlier(same.begin(), same.end() - 1);
    return L"第" + RowNumber(row) + L"行覆盖了" + RowList(earlier) + L"的 " + key + L"：按下时第" + RowNumber(row) +
           L"行生效";
}

std::wstring WarningsCaption(int count, int changing)
{
    if (count == 0)
        return L"提示：没有冲突";
    if (changing == 0)
        return FormatString(L"提示：%d 条（只是提醒，仍按列表保存）", count);
    return FormatString(L"提示：%d 条，前 %d 条改变按键的作用（只是提醒，仍按列表保存）", count, changing);
}

// A record that is not an object is replaced by an empty one, so that Record can set members on
// it.
HotKeySettings::HotKeySettings(const Json::Value& record)
    : m_record(record.isObject() ? record : Json::Value(Json::objectValue))
{
    m_restrict = GetJsonBool(m_record, kRestrictOtherHotKeysKey, false);
    // Rows kept as an object's members are loaded by the dispatch too; the
    // editor writes them back as the array the list shows.
    if (const Json::Value* rows = FindJsonMember(m_record, kShortcutRowsKey); rows != nullptr)
        if (rows->isArray() || rows->isObject())
            for (const Json::Value& row : *rows) m_rows.append(row);
}

std::wstring HotKeySettings::RowText(size_t index) const
{
    return ShortcutRowText(Row(index));
}

// Starts from an empty object, so the new row holds just what ApplyChoice writes.
void HotKeySettings::Add(const HotKeyChoice& choice)
{
    m_rows.append(ApplyChoice(Json::Value(Json::objectValue), choice));
}

void HotKeySettings::Replace(size_t index, const HotKeyChoice& choice)
{
    // The old row is the base, which keeps its members unknown to the editor; an index past the
    // end changes nothing.
    if (index < Size())
        m_rows[static_cast<Json::ArrayIndex>(index)] = ApplyChoice(Row(index), choice);
}

// Later rows move up by one, so indices taken before the call, such as those in warnings, no
// longer fit.
void HotKeySettings::Remove(size_t index)
{
    Json::Value removed;
    if (index < Size())
        m_rows.removeIndex(static_cast<Json::ArrayIndex>(index), &removed);
}

bool HotKeySettings::Move(size_t index, int delta)
{
    // Signed arithmetic lets index 0 with delta -1 give -1, which the range check refuses, instead
    // of wrapping round.
    const long long target = static_cast<long long>(index) + delta;
    if (index >= Size() || target < 0 || target >= static_cast<long long>(Size()))
        return false;
    // Order matters beyond the display: swapping two rows with the same combination changes which
    // one takes effect.
    std::swap(m_rows[static_cast<Json::ArrayIndex>(index)], m_rows[static_cast<Json::ArrayIndex>(target)]);
    return true;
}

Json::Value HotKeySettings::Record() const
{
    // Works on a copy, so members of the record other than these two go back as they were read,
    // and the call can be repeated.
    Json::Value record = m_record;
    record[JsonKey(kRestrictOtherHotKeysKey)] = m_restrict;
    record[JsonKey(kShortcutRowsKey)] = m_rows;
    return record;
}
