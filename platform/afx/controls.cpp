/*
 * Each member here turns a call into a message to the control's own window and converts the answer
 * to an int, a handle or a std::wstring. The combo box and the list box share ItemText, which
 * differs between them only in the pair of messages passed in.
 */
#include "controls.h"

#include <vector>

namespace {

// An item's text from a combo or list box: ask for the length, then the text.
std::wstring ItemText(const CWnd& box, UINT lengthMessage, UINT textMessage, int index)
{
    const LRESULT length = box.SendMessage(lengthMessage, static_cast<WPARAM>(index));
    if (length < 0)  // CB_ERR and LB_ERR
        return std::wstring();
    // One more than the length, for the terminating null: a text of 5 characters needs 6.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    box.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return std::wstring(buffer.data());
}

}  // namespace

std::wstring CComboBox::GetLBText(int index) const
{
    return ItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

HWND CComboBox::GetEditHwnd() const
{
    COMBOBOXINFO info = {};
    return GetComboBoxInfo(&info) ? info.hwndItem : nullptr;
}

std::wstring CListBox::GetText(int index) const
{
    return ItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index);
}

int CListCtrl::InsertItem(UINT mask, int index, const std::wstring& text, UINT state, UINT stateMask, int image,
                          LPARAM param)
{
    LVITEMW item = {};
    // The list reads only the fields that mask names, so the others may hold anything.
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = param;
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::InsertColumn(int column, const std::wstring& heading, int format, int width)
{
    LVCOLUMNW c = {};
    // A negative width, the default -1 included, leaves LVCF_WIDTH out and cx is ignored; 120 sets
    // both.
    c.mask = LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0u);
    c.fmt = format;
    c.cx = width;
    c.pszText = const_cast<wchar_t*>(heading.c_str());
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)));
}

int CListCtrl::GetColumnCount() const
{
    const auto header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    return header == nullptr ? 0 : static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

std::wstring CListCtrl::GetItemText(int index, int subItem) const
{
    // Holds 1023 characters and the null; longer text is cut there. The zero fill makes a failed
    // request return an empty string.
    std::vector<wchar_t> buffer(1024, L'\0');
    LVITEMW item = {};
    item.iSubItem = subItem;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return std::wstring(buffer.data());
}
