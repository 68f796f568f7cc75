/*
 * Wraps the Win32 dialog calls by control id, so that callers pass strings, bools and values
 * instead of messages. The combo box functions build on one another: AddChoice stores a value
 * beside its text, SelectChoice and ChosenValue work through that value and not through the text,
 * and AddCodes and AddPriceTypes fill a whole box with them. Nothing is kept between calls; the
 * controls hold the state.
 */
#include "dialog_items.h"

#include <cwchar>

#include "host/price_types.h"
#include "util/price_type_names.h"

using Zenro::Utility::GetPriceTypeName;

namespace PriceType = Zenro::PriceType;

std::wstring ItemText(HWND dialog, int id)
{
    HWND item = ::GetDlgItem(dialog, id);
    // One character more than the reported length leaves room for the terminator, so an empty box
    // still gets a buffer of one.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
    ::GetWindowTextW(item, text.data(), static_cast<int>(text.size()));
    // The reported length may be more than the text needs; cutting at the terminator keeps
    // trailing nulls out of later comparisons.
    text.resize(std::wcslen(text.c_str()));
    return text;
}

void SetItemText(HWND dialog, int id, const std::wstring& text)
{
    ::SetDlgItemTextW(dialog, id, text.c_str());
}

bool IsChecked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void SetChecked(HWND dialog, int id, bool checked)
{
    ::CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void AddChoice(HWND dialog, int id, const std::wstring& text, LPARAM value)
{
    // The value goes to the index the box returns, since a sorted box need not put the new item
    // last.
    const LRESULT index = ::SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendDlgItemMessageW(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(index), value);
}

// false when no item holds value.
bool SelectChoice(HWND dialog, int id, LPARAM value)
{
    const int count = static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (::SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == value) {
            ::SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return true;
        }
    // The earlier selection stays as it was.
    return false;
}

LPARAM ChosenValue(HWND dialog, int id, LPARAM fallback)
{
    const LRESULT index = ::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? fallback
                           : ::SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}

void ShowItems(HWND dialog, int first, int last, bool show)
{
    // Both ends are included, and ids without a control are skipped, so the range may have gaps.
    for (int id = first; id <= last; ++id)
        if (HWND item = ::GetDlgItem(dialog, id))
            ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

// A box of one-character codes with current chosen; a code the box does not
// offer is added as unknownText, so that it is shown and kept.
void AddCodes(HWND dialog, int id, const std::vector<std::pair<wchar_t, std::wstring>>& codes,
              const std::wstring& current, const std::wstring& unknownText)
{
    for (const auto& [code, text] : codes) AddChoice(dialog, id, text, code);
    // An empty current counts as '1', and only the first character of a longer one is used.
    const wchar_t chosen = current.empty() ? L'1' : current[0];
    if (!SelectChoice(dialog, id, chosen)) {
        // The added item carries the unknown code as its value, so ChosenValue gives the same code
        // back.
        AddChoice(dialog, id, unknownText, chosen);
        SelectChoice(dialog, id, chosen);
    }
}

// A price type's one-character code as its item: "1 对手价".
void AddPriceTypes(HWND dialog, int id, const std::wstring& current)
{
    std::vector<std::pair<wchar_t, std::wstring>> codes;
    for (const PriceType::Code& code :
         {PriceType::kCounterparty, PriceType::kQueue, PriceType::kLast, PriceType::kMarket})
        codes.emplace_back(code.character, std::wstring(code.text) + L" " + GetPriceTypeName(code.text));
    const std::wstring code = current.empty() ? PriceType::kCounterparty.text : current.substr(0, 1);
    AddCodes(dialog, id, codes, current, code + L" " + GetPriceTypeName(code));
}
