// What a list was last asked to show of each of its rows in view, cell by
// cell, so that a change draws again only the columns whose text differs:
// a cancel changes an order's status and its note, not the other eight
// columns, and under Wine every cell drawn costs its glyphs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Zenro {
namespace Terminal {

// The changed rows of a list in view, and which of their columns changed.
struct ChangedCells {
    int first = -1, end = -1;  // the first and the last row with a change
    uint32_t columns = 0;      // bit c for column c
};

class ShownCells {
public:
    // The rows among rows that are in view (top to last) and whose text(row,
    // column) differs from what they were last asked to show; the rows out
    // of view are forgotten, as they are drawn whole when they come in.
    // Rows from added on are new to the list, which draws them whole as its
    // count grows: they are taken as shown and not named again.
    template <class Text>
    ChangedCells Compare(const std::vector<int>& rows, int top, int last, int columns, Text text,
                         int added = std::numeric_limits<int>::max())
    {
        ChangedCells changed;
        for (int row : rows) {
            if (row < top || row > last)
                continue;
            const uint32_t differ = Update(row, columns, [&](int column) { return text(row, column); });
            if (differ == 0 || row >= added)
                continue;
            changed.columns |= differ;
            changed.first = changed.first < 0 ? row : std::min(changed.first, row);
            changed.end = std::max(changed.end, row);
        }
        KeepOnly(top, last);
        return changed;
    }

    // The columns (bit c for column c) of row whose text(c) now differs from
    // what the row was last asked to show; every column for a row not asked
    // before, and for a list of more than 32 columns, whose changes a bit
    // each cannot name. The row is then taken as showing text(c).
    template <class Text>
    uint32_t Update(int row, int columns, Text text)
    {
        if (columns > 32) {
            m_rows.erase(row);
            return ~uint32_t{0};
        }
        std::vector<std::wstring>& shown = m_rows[row];
        const bool known = static_cast<int>(shown.size()) == columns;
        shown.resize(static_cast<size_t>(columns));
        uint32_t changed = 0;
        for (int c = 0; c < columns; ++c) {
            std::wstring now = text(c);
            std::wstring& before = shown[static_cast<size_t>(c)];
            if (!known || now != before) {
                changed |= uint32_t{1} << c;
                before = std::move(now);
            }
        }
        return changed;
    }

    // Forgets the rows outside first..last: a row out of view is drawn whole
    // when it comes back into it.
    void KeepOnly(int first, int last)
    {
        m_rows.erase(m_rows.begin(), m_rows.lower_bound(first));
        m_rows.erase(m_rows.upper_bound(last), m_rows.end());
    }
    void Clear() { m_rows.clear(); }

private:
    std::map<int, std::vector<std::wstring>> m_rows;
};

}  // namespace Terminal
}  // namespace Zenro
