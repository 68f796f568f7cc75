/*
 * Runs the order-entry inputs: a container window that draws its own buttons around one edit, with
 * subclasses for an amount and for a price. The edit alone holds the text, so amount, price and
 * price type are all read back from it. Mouse messages pass through m_buttons, and a completed
 * click reaches OnButtonClicked, which leads to Step or the price type menu. Text set through
 * SetEditText raises no change, so code that wants the parent told must do so itself. Create comes
 * first, as it makes the edit that the other methods forward to.
 */
#include "spin_edit.h"

#include <algorithm>
#include <cmath>

#include "legible_colour.h"
#include "util/format.h"
#include "util/number_text.h"
#include "host/panel_values.h"
#include "host/price_types.h"

using Zenro::Utility::DoubleToString;
using Zenro::Utility::IntToString;
using Zenro::Utility::ReadLeadingDouble;
using Zenro::Utility::TextToInt;

namespace {

// TrackPopupMenu returns 0 when nothing is chosen, so the commands must start above 0. Item i of
// the list gets command 100 + i.
constexpr UINT kFirstMenuItem = 100;

// Price types every price input takes whether or not its choice list shows
// them: a default price type may name one, and its order must still say what
// it is.
const CZrPriceHSpinEdit::PriceType kBuiltInPriceTypes[] = {{L"市价", Zenro::PriceType::kMarket.text}};

// The child starts with an empty rectangle and gets its size from Layout. A child window has no
// menu, so that parameter carries its id.
HWND MakeChild(const wchar_t* className, const wchar_t* text, DWORD style, HWND parent, UINT id)
{
    return ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
}

// Fails on an empty text and on one with anything after the number. Step uses this to tell a typed
// price from the name of a price type.
bool ParseNumber(const std::wstring& text, double& value)
{
    if (text.empty())
        return false;
    return ReadLeadingDouble(text, value).length == text.size();
}

}  // namespace

void CZrSpinEditPart::SetDisabledColours(COLORREF text, COLORREF background)
{
    if (text == m_text && background == m_back)
        return;
    m_text = text;
    m_back = background;
    // Only a disabled edit draws with these colours, so an enabled one needs no repaint.
    if (m_hWnd != nullptr && !IsWindowEnabled())
        Invalidate();
}

void CZrSpinEditPart::PaintWhole(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(client, m_back);
    HFONT font = GetFont();
    const ScopedSelectObject fontSelected(dc.m_hDC, font != nullptr ? font : AfxGetUiFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_text);
    // Where the system's edit puts its text: after the left margin, at the top.
    CRect text = client;
    text.left += LOWORD(SendMessage(EM_GETMARGINS)) + 1;
    dc.DrawText(GetWindowText(), text, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
}

// An enabled edit asks for its colours with WM_CTLCOLOREDIT and a disabled one with
// WM_CTLCOLORSTATIC, so both lead to OnCtlColor. A double click shares the handler of a press, so
// that the second of two quick clicks counts too.
const MessageEntry<CZrHSpinEditBase> CZrHSpinEditBase::kMessages[] = {
    OnMessage(WM_GETTEXT, &CZrHSpinEditBase::OnGetText),
    OnMessage(WM_GETTEXTLENGTH, &CZrHSpinEditBase::OnGetTextLength),
    OnMessage(WM_SETTEXT, &CZrHSpinEditBase::OnSetText),
    OnMessage(WM_ENABLE, &CZrHSpinEditBase::OnEnable),
    OnMessage(WM_SETFONT, &CZrHSpinEditBase::OnSetFont),
    OnMessage(WM_GETFONT, &CZrHSpinEditBase::OnGetFont),
    OnMessage(WM_SIZE, &CZrHSpinEditBase::OnSize),
    OnMessage(WM_COMMAND, &CZrHSpinEditBase::OnCommandMessage),
    OnMessage(WM_CTLCOLOREDIT, &CZrHSpinEditBase::OnCtlColor),
    OnMessage(WM_CTLCOLORSTATIC, &CZrHSpinEditBase::OnCtlColor),
    OnMessage(WM_LBUTTONDOWN, &CZrHSpinEditBase::OnLButtonDown),
    OnMessage(WM_LBUTTONDBLCLK, &CZrHSpinEditBase::OnLButtonDown),
    OnMessage(WM_MOUSEMOVE, &CZrHSpinEditBase::OnMouseMove),
    OnMessage(WM_LBUTTONUP, &CZrHSpinEditBase::OnLButtonUp),
    OnMessage(WM_CAPTURECHANGED, &CZrHSpinEditBase::OnCaptureChanged),
};
const MessageMap CZrHSpinEditBase::kMessageMap =
    MakeMessageMap(CZrHSpinEditBase::kMessages, &CSelfPainting::kMessageMap);

BOOL CZrHSpinEditBase::Create(const wchar_t* className, DWORD style, const RECT& rect, CWnd* parent, UINT containerId,
                              UINT editId)
{
    const wchar_t* cls = (className != nullptr && *className != 0)
                             ? className
                             : AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    if (!CreateEx(0, cls, L"", style | WS_CHILD | WS_CLIPCHILDREN, rect, parent, containerId))
        return FALSE;
    HFONT font = parent != nullptr ? parent->GetFont() : nullptr;
    HWND edit = MakeChild(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, m_hWnd, editId);
    m_edit.SubclassWindow(edit);
    m_edit.SetLimitText(static_cast<UINT>(MaxTypedLength()));
    PassDisabledColours();
    // The WM_SETFONT this sends is handed on to the children by OnSetFont, so the edit has to
    // exist by now.
    SetFont(font, FALSE);
    // A WM_SIZE arriving during CreateEx finds no edit and Layout returns at once, so the first
    // effective layout is this one.
    Layout();
    return TRUE;
}

void CZrHSpinEditBase::Layout()
{
    if (m_hWnd == nullptr || m_edit.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The buttons are square up to 16 pixels and then only grow in height. A price input of 120 by
    // 20 has 16 pixels extra: decrease takes 0 to 16, the edit 16 to 88, increase 88 to 104 and
    // the drop button 104 to 120.
    const int button = std::min(client.Height(), 16);
    const int extra = ExtraButtonsWidth();
    m_edit.MoveWindow(button, 0, std::max(0, client.Width() - 2 * button - extra), client.Height());
    std::vector<DrawnButtons::Button> buttons = {
        {kDecreaseButton, L"-", CRect(0, 0, button, client.Height())},
        {kIncreaseButton, L"+", CRect(client.Width() - button - extra, 0, client.Width() - extra, client.Height())},
    };
    AddExtraButtons(CRect(client.Width() - extra, 0, client.Width(), client.Height()), buttons);
    // The button list is about to be replaced, so a press in progress ends first. ReleaseCapture
    // sends WM_CAPTURECHANGED, and OnCaptureChanged cancels the press without a click.
    if (m_buttons.IsPressing() && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_buttons.Set(std::move(buttons));
    InvalidateButtons();
}

CRect CZrHSpinEditBase::GetButtonRect(UINT button) const
{
    return m_buttons.Area(button);
}

void CZrHSpinEditBase::InvalidateButtons()
{
    // The edit keeps its pixels: the input clips its children.
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CZrHSpinEditBase::OnButtonClicked(UINT button)
{
    if (button == kDecreaseButton || button == kIncreaseButton)
        Step(button == kIncreaseButton ? 1 : -1);
}

void CZrHSpinEditBase::PaintWhole(CDC& dc, const CRect& client)
{
    // On the screen the edit covers its part of the fill (the input clips its
    // children); a printed picture shows the background there.
    const bool enabled = IsWindowEnabled() != FALSE;
    dc.FillSolidRect(client, m_back[enabled ? 0 : 1]);
    m_buttons.Paint(m_hWnd, dc.m_hDC, enabled, m_font);
}

// Nothing steps yet on a press. Capturing the mouse brings the release to this window even when
// the pointer has left it by then.
LRESULT CZrHSpinEditBase::OnLButtonDown(WPARAM, LPARAM lParam)
{
    // A disabled input takes no clicks: the window system sends it none, and
    // neither does anything else that asks it the same way.
    if (!IsWindowEnabled() || !m_buttons.Press(CPoint(lParam)))
        return 0;
    ::SetCapture(m_hWnd);
    InvalidateButtons();
    return 0;
}

LRESULT CZrHSpinEditBase::OnMouseMove(WPARAM, LPARAM lParam)
{
    if (m_buttons.Move(CPoint(lParam)))
        InvalidateButtons();
    return 0;
}

LRESULT CZrHSpinEditBase::OnLButtonUp(WPARAM, LPARAM lParam)
{
    UINT clicked = 0;
    if (!m_buttons.Release(CPoint(lParam), clicked))
        return 0;
    // The click is already in a local variable here, because ReleaseCapture calls back into
    // OnCaptureChanged, which cancels any press still open. The click itself is acted on last: it
    // may open a menu that runs until it is dismissed.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    InvalidateButtons();
    // Disabling the input ends its press (OnEnable), so a release still
    // pressing is an enabled input's.
    if (clicked != 0)
        OnButtonClicked(clicked);
    return 0;
}

LRESULT CZrHSpinEditBase::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    // Another window took the mouse: the press ends without a click.
    if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_buttons.Cancel())
        InvalidateButtons();
    return 0;
}

void CZrHSpinEditBase::SetEditText(const std::wstring& text)
{
    // The edit sends EN_CHANGE to this container while its text is being set. The flag is up just
    // for that call and makes OnCommandMessage ignore the notification, which leaves OnEditChanged
    // to typing and to WM_SETTEXT.
    m_settingText = true;
    m_edit.SetWindowText(text);
    m_settingText = false;
}

void CZrHSpinEditBase::SetBackColor(COLORREF normal, COLORREF disabled)
{
    m_back[0] = normal;
    m_back[1] = disabled;
    // The brushes belong to the old colours; OnCtlColor asks for one in the new colour when the
    // edit next paints.
    for (CSolidBrush& brush : m_brush) brush.Reset();
    // The edit's disabled text colour is chosen for legibility on the disabled background, so a
    // new background means choosing again.
    PassDisabledColours();
    if (m_hWnd != nullptr)
        Invalidate();
}

void CZrHSpinEditBase::PassDisabledColours()
{
    // A disabled order-entry input still shows what the next key sends: its
    // value in the theme's text colour when that reads on the disabled
    // background, else the theme's disabled text colour, else black or white.
    m_edit.SetDisabledColours(LegibleTextColour(m_back[1], {m_text[0], m_text[1]}), m_back[1]);
}

void CZrHSpinEditBase::SetTextColor(COLORREF normal, COLORREF disabled)
{
    m_text[0] = normal;
    m_text[1] = disabled;
    PassDisabledColours();
    if (m_hWnd != nullptr)
        Invalidate();
}

LRESULT CZrHSpinEditBase::OnGetText(WPARAM wParam, LPARAM lParam)
{
    return m_edit.SendMessage(WM_GETTEXT, wParam, lParam);
}

LRESULT CZrHSpinEditBase::OnGetTextLength(WPARAM, LPARAM)
{
    return m_edit.SendMessage(WM_GETTEXTLENGTH);
}

LRESULT CZrHSpinEditBase::OnSetText(WPARAM, LPARAM lParam)
{
    const wchar_t* text = reinterpret_cast<const wchar_t*>(lParam);
    SetEditText(text != nullptr ? text : L"");
    // SetEditText keeps the edit's notification quiet, so the change is reported by hand. Setting
    // the window text of an input thus counts as a change, while SetEditText and SetValue do not.
    OnEditChanged();
    return TRUE;
}

LRESULT CZrHSpinEditBase::OnEnable(WPARAM wParam, LPARAM)
{
    // The edit is a window of its own and paints by its own enabled state, so it has to follow the
    // container.
    m_edit.EnableWindow(wParam != 0);
    // The press is cancelled before the capture is released, so the OnCaptureChanged that follows
    // finds nothing left to cancel.
    if (wParam == 0 && m_buttons.Cancel() && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    InvalidateButtons();
    return 0;
}

LRESULT CZrHSpinEditBase::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The input's font is its edit's and its buttons' font.
    m_font = reinterpret_cast<HFONT>(wParam);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SETFONT, wParam, lParam);
    if (lParam != 0)
        InvalidateButtons();
    return Default();
}

LRESULT CZrHSpinEditBase::OnSize(WPARAM, LPARAM)
{
    Layout();
    return 0;
}

LRESULT CZrHSpinEditBase::OnCommandMessage(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == EN_CHANGE && !m_settingText)
        OnEditChanged();
    return 0;
}

LRESULT CZrHSpinEditBase::OnCtlColor(WPARAM wParam, LPARAM)
{
    const int state = IsWindowEnabled() ? 0 : 1;
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, m_text[state]);
    ::SetBkColor(dc, m_back[state]);
    // The edit fills its background with this brush, so it must match the colour set behind the
    // characters. It is kept in a member because the edit uses it after this handler has returned.
    return reinterpret_cast<LRESULT>(m_brush[state].Get(m_back[state]));
}

int CZrAmountHSpinEdit::GetValue() const
{
    // Edit() exists only as a non-const method, hence the cast; the text is merely read.
    const std::wstring text = const_cast<CZrAmountHSpinEdit*>(this)->Edit().GetWindowText();
    return TextToInt(text);
}

void CZrAmountHSpinEdit::SetValue(int value)
{
    SetEditText(IntToString(value));
}

void CZrAmountHSpinEdit::Step(int direction)
{
    // Stepping stops at 1, so a decrease from 1 leaves 1. SetValue itself sets no floor, and a
    // person can still type 0.
    SetValue(std::max(1, GetValue() + direction));
}

int CZrPriceHSpinEdit::ExtraButtonsWidth() const
{
    // Layout takes this width away from the edit and passes the freed strip at the right to
    // AddExtraButtons.
    return 16;
}

void CZrPriceHSpinEdit::AddExtraButtons(const CRect& area, std::vector<DrawnButtons::Button>& buttons)
{
    buttons.push_back({kDropButton, L"▼", area});
}

void CZrPriceHSpinEdit::OnButtonClicked(UINT button)
{
    if (button == kDropButton)
        ShowPriceTypeMenu();
    else
        CZrHSpinEditBase::OnButtonClicked(button);
}

void CZrPriceHSpinEdit::ResetStrings(const std::vector<PriceType>& items)
{
    // The edit's text stays as it is. If it names a type missing from the new list, GetCurData no
    // longer finds it unless it is built in.
    m_items = items;
}

bool CZrPriceHSpinEdit::SetSelByItemData(const std::wstring& code)
{
    // The first item with the code wins. Built-in types are not searched, so a built-in code
    // missing from the list gives false and leaves the text alone.
    for (const PriceType& item : m_items) {
        if (item.second == code) {
            // The text goes in before the parent is told, so that a handler calling GetCurData
            // already gets the new code.
            SetEditText(item.first);
            // A chosen type is news for the parent, whoever chose it.
            NotifyParent(kPriceTypeChosenMessage);
            return true;
        }
    }
    return false;
}

std::wstring CZrPriceHSpinEdit::GetCurData() const
{
    // The text names a price type exactly when it is one of the items' texts.
    const std::wstring text = GetWindowText();
    // The list is searched before the built-in types, so an item with the same text as a built-in
    // one decides the code.
    for (const PriceType& item : m_items) {
        if (item.first == text)
            return item.second;
    }
    for (const PriceType& item : kBuiltInPriceTypes) {
        if (item.first == text)
            return item.second;
    }
    return std::wstring();
}

void CZrPriceHSpinEdit::Step(int direction)
{
    double value = 0.0;
    // With a price type or other non-number showing, the first click takes no step: plus shows the
    // buy price and minus the sell price, or 0 when that price is unknown. The next click steps
    // from there.
    if (!ParseNumber(GetWindowText(), value)) {
        const double start = direction > 0 ? m_buyPrice : m_sellPrice;
        value = start < kNoPrice ? start : 0.0;
    } else {
        // With a tick of 0.5, plus turns 10.5 into 11; a tick that is not positive counts as 1.
        value += direction * (m_tick > 0 ? m_tick : 1.0);
    }
    // std::clamp requires m_min to be no greater than m_max, and the setters leave that to their
    // caller. The floor at zero comes afterwards because m_min is negative by default.
    value = std::clamp(value, m_min, m_max);
    if (!m_allowMinus && value < 0)
        value = 0.0;
    SetEditText(DoubleToString(std::max(0, m_decimals), value));
    // SetEditText raised no change, so the parent hears of the step from here.
    NotifyParent(kPriceChangedMessage);
}

void CZrPriceHSpinEdit::OnEditChanged()
{
    // The parent is told of every change typed, including text that is not yet a number, so its
    // handler must cope with half-written prices.
    NotifyParent(kPriceChangedMessage);
}

void CZrPriceHSpinEdit::NotifyParent(UINT message)
{
    // SendMessage returns only after the parent has handled the message, so the edit must hold its
    // new text before this is called.
    if (CWnd* parent = GetParent())
        parent->SendMessage(message, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CZrPriceHSpinEdit::ShowPriceTypeMenu()
{
    if (m_items.empty())
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    // While a typed price is showing this is empty, and no item with a code gets a check mark.
    const std::wstring current = GetCurData();
    for (size_t i = 0; i < m_items.size(); ++i) {
        menu.AppendMenu(MF_STRING | (m_items[i].second == current ? MF_CHECKED : 0), kFirstMenuItem + i,
                        m_items[i].first);
    }
    CRect rect;
    GetWindowRect(&rect);
    // The call waits until the menu closes and returns the command itself, without sending
    // WM_COMMAND to the input.
    const UINT chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, rect.left, rect.bottom, this);
    // Dismissing the menu gives 0, which lies below the first command. Messages handled while the
    // menu is open may replace the list, so the upper bound uses its size as it is now.
    if (chosen < kFirstMenuItem || chosen >= kFirstMenuItem + m_items.size())
        return;
    // Setting the text this way stays quiet, so choosing from the menu sends the type message but
    // not the price one.
    SetEditText(m_items[chosen - kFirstMenuItem].first);
    NotifyParent(kPriceTypeChosenMessage);
}
