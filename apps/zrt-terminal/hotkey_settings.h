// The keyboard-order page of the terminal's parameter dialog, without a
// window: the rows of "公共参数键盘下单设置" as the trader edits them, and the
// warnings about rows that will not do what they seem to.
#pragma once

#include <json/value.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the row editor sets; the rest of a row is kept as it was read.
struct HotKeyChoice {
    unsigned mask = 0;        // "控制键": 1 Alt, 2 Ctrl, 4 Shift
    unsigned virtualKey = 0;  // "快捷键"
    int action = 0;           // "动作", 1 to 26
    int direction = 48;       // "买卖": 48 buy, 49 sell
    int offset = 48;          // "开平": 48 open, 49 close, 50 automatic
    int step = 1;             // "增减下单数量"
};

// The members an action reads besides its key.
struct ActionMembers {
    bool direction = false;
    bool offset = false;
    bool step = false;
};
ActionMembers MembersOfAction(int action);

// The editor's "增减下单数量" box read as a step: 1 to 999999, and 1 for a
// text that is not one.
int QuantityStepOfText(const std::wstring& text);

// The choice a stored row holds, with the editor's defaults for what it lacks.
HotKeyChoice ChoiceOfRow(const Json::Value& row);

// The row with the choice written in. Members the editor does not know stay;
// "买卖", "开平" and "增减下单数量" are there only when the action reads them.
Json::Value ApplyChoice(const Json::Value& row, const HotKeyChoice& choice);

struct HotKeyWarning {
    std::vector<size_t> rows;  // the rows it is about, from 0
    std::wstring text;
    // A key that does not do what its row says: set twice, or kept by the
    // terminal. The rest warn about a key that works only at times.
    bool changesKey = false;
};

// Rows bound to one combination (the last of them is the one the dispatch
// takes), Ctrl+X, which the terminal keeps, keys that type into a focused
// input, and orders without a direction or an offset; those that change what
// a key does come first. They warn; nothing is refused.
std::vector<HotKeyWarning> FindHotKeyConflicts(const Json::Value& rows);

// For each row, the later row that takes its combination, if there is one.
std::vector<std::optional<size_t>> FindOverridingRows(const Json::Value& rows);

// What adding or editing row says at once: the earlier rows it takes the
// combination from, or that a later row takes it. Empty when neither.
std::wstring OverrideNote(const Json::Value& rows, size_t row);

// The caption over the warnings: how many, and how many of them, first, change
// what a key does.
std::wstring WarningsCaption(int count, int changing);

class HotKeySettings {
public:
    // record: "公共参数键盘下单设置" as the store holds it (null for none).
    explicit HotKeySettings(const Json::Value& record);

    size_t Size() const { return m_rows.size(); }
    const Json::Value& Row(size_t index) const { return m_rows[static_cast<Json::ArrayIndex>(index)]; }
    // As the panel lists the row.
    std::wstring RowText(size_t index) const;

    void Add(const HotKeyChoice& choice);
    void Replace(size_t index, const HotKeyChoice& choice);
    void Remove(size_t index);
    // Swaps the row with its neighbour; false at either end.
    bool Move(size_t index, int delta);

    bool RestrictOtherHotKeys() const { return m_restrict; }
    void SetRestrictOtherHotKeys(bool restrict) { m_restrict = restrict; }

    std::vector<HotKeyWarning> Warnings() const { return FindHotKeyConflicts(m_rows); }
    std::vector<std::optional<size_t>> OverridingRows() const { return FindOverridingRows(m_rows); }
    std::wstring NoteOnRow(size_t index) const { return OverrideNote(m_rows, index); }

    // The record to write: the one read, with the rows and the flag as edited.
    Json::Value Record() const;

private:
    Json::Value m_record;
    Json::Value m_rows{Json::arrayValue};
    bool m_restrict = false;
};
