#include "ui_message_box.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gdi_objects.h"
#include "ui_font.h"

namespace {

constexpr int kIconId = 20;
constexpr int kTextId = 21;

struct Button {
    int id;
    const wchar_t* text;
};

std::vector<Button> ButtonsOf(UINT style)
{
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, L"确定"}, {IDCANCEL, L"取消"}};
        case MB_ABORTRETRYIGNORE: return {{IDABORT, L"中止(&A)"}, {IDRETRY, L"重试(&R)"}, {IDIGNORE, L"忽略(&I)"}};
        case MB_YESNOCANCEL: return {{IDYES, L"是(&Y)"}, {IDNO, L"否(&N)"}, {IDCANCEL, L"取消"}};
        case MB_YESNO: return {{IDYES, L"是(&Y)"}, {IDNO, L"否(&N)"}};
        case MB_RETRYCANCEL: return {{IDRETRY, L"重试(&R)"}, {IDCANCEL, L"取消"}};
        case MB_CANCELTRYCONTINUE: return {{IDCANCEL, L"取消"}, {IDTRYAGAIN, L"重试(&T)"}, {IDCONTINUE, L"继续(&C)"}};
        default: return {{IDOK, L"确定"}};
    }
}

const wchar_t* IconOf(UINT style)
{
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND: return IDI_HAND;
        case MB_ICONQUESTION: return IDI_QUESTION;
        case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
        case MB_ICONASTERISK: return IDI_ASTERISK;
        default: return nullptr;
    }
}

class Template {
public:
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
    }
    void Word(WORD w) { Add(&w, sizeof(w)); }
    void Text(const wchar_t* text)
    {
        do Word(static_cast<WORD>(*text));
        while (*text++ != L'\0');
    }
    void Align() { m_bytes.resize((m_bytes.size() + 3) & ~size_t(3), 0); }
    // Controls are placed in WM_INITDIALOG, in pixels, once the text is measured.
    void Control(DWORD style, int id, WORD cls, const wchar_t* text)
    {
        Align();
        DLGITEMTEMPLATE item = {};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.cx = item.cy = 10;
        item.id = static_cast<WORD>(id);
        Add(&item, sizeof(item));
        Word(0xFFFF);
        Word(cls);
        Text(text);
        Word(0);
        ++reinterpret_cast<DLGTEMPLATE*>(m_bytes.data())->cdit;
    }
    std::vector<DWORD> Get() const
    {
        std::vector<DWORD> out((m_bytes.size() + 3) / 4, 0);
        std::copy(m_bytes.begin(), m_bytes.end(), reinterpret_cast<uint8_t*>(out.data()));
        return out;
    }

private:
    std::vector<uint8_t> m_bytes;
};

struct BoxState {
    const std::wstring* text;
    UINT style;
    std::vector<Button> buttons;
};

void Layout(HWND dialog, const BoxState& box)
{
    HWND textWindow = ::GetDlgItem(dialog, kTextId);
    HWND icon = ::GetDlgItem(dialog, kIconId);
    TEXTMETRICW tm = {};
    RECT measured = {0, 0, std::max(200, ::GetSystemMetrics(SM_CXSCREEN) / 2), 0};
    int buttonWidth = 0;
    {
        const ScopedGetDC dc(dialog);
        const ScopedSelectObject font(dc, reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)));
        ::GetTextMetricsW(dc, &tm);
        ::DrawTextW(dc, box.text->c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        for (const Button& b : box.buttons) {
            SIZE size = {};
            ::GetTextExtentPoint32W(dc, b.text, static_cast<int>(wcslen(b.text)), &size);
            buttonWidth = std::max<int>(buttonWidth, size.cx + 2 * tm.tmAveCharWidth);
        }
    }

    const int margin = tm.tmHeight;
    const int iconSize = icon != nullptr ? ::GetSystemMetrics(SM_CXICON) : 0;
    buttonWidth = std::max<int>(buttonWidth, tm.tmAveCharWidth * 10);
    const int buttonHeight = tm.tmHeight + tm.tmHeight / 2 + 4;
    const int gap = tm.tmAveCharWidth;
    const int count = static_cast<int>(box.buttons.size());
    const int textLeft = margin + (iconSize > 0 ? iconSize + margin : 0);
    const int textHeight = std::max<int>(measured.bottom, iconSize);
    const int width =
        std::max<int>(textLeft + measured.right + margin, 2 * margin + count * buttonWidth + (count - 1) * gap);
    const int height = margin + textHeight + margin + buttonHeight + margin;
    if (icon != nullptr)
        ::MoveWindow(icon, margin, margin, iconSize, iconSize, FALSE);
    ::MoveWindow(textWindow, textLeft, margin + (textHeight - measured.bottom) / 2, measured.right, measured.bottom,
                 FALSE);
    int x = (width - count * buttonWidth - (count - 1) * gap) / 2;
    for (const Button& b : box.buttons) {
        ::MoveWindow(::GetDlgItem(dialog, b.id), x, height - margin - buttonHeight, buttonWidth, buttonHeight, FALSE);
        x += buttonWidth + gap;
    }
    RECT frame = {0, 0, width, height};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
    RECT area = {};
    HWND owner = ::GetWindow(dialog, GW_OWNER);
    if (owner != nullptr && ::IsWindowVisible(owner))
        ::GetWindowRect(owner, &area);
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    ::SetWindowPos(dialog, nullptr, std::max(0L, area.left + (area.right - area.left - frameWidth) / 2),
                   std::max(0L, area.top + (area.bottom - area.top - frameHeight) / 2), frameWidth, frameHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* box = reinterpret_cast<BoxState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            box = reinterpret_cast<BoxState*>(lParam);
            ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            if (const wchar_t* icon = IconOf(box->style))
                ::SendDlgItemMessageW(dialog, kIconId, STM_SETICON,
                                      reinterpret_cast<WPARAM>(::LoadIconW(nullptr, icon)), 0);
            Layout(dialog, *box);
            const size_t chosen = std::min<size_t>((box->style & MB_DEFMASK) >> 8, box->buttons.size() - 1);
            ::SetFocus(::GetDlgItem(dialog, box->buttons[chosen].id));
            return FALSE;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (HIWORD(wParam) != BN_CLICKED || box == nullptr)
                break;
            const auto has = [box](int wanted) {
                return std::any_of(box->buttons.begin(), box->buttons.end(),
                                   [wanted](const Button& b) { return b.id == wanted; });
            };
            // Escape and the close box cancel where there is a way to cancel; a
            // box of one OK button is simply closed.
            if (id == IDCANCEL && !has(IDCANCEL)) {
                if (box->buttons.size() == 1)
                    ::EndDialog(dialog, box->buttons[0].id);
                return TRUE;
            }
            if (has(id)) {
                ::EndDialog(dialog, id);
                return TRUE;
            }
            break;
        }
        default: break;
    }
    return FALSE;
}

}  // namespace

int AfxUiMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style)
{
    BoxState box{&text, style, ButtonsOf(style)};
    const UINT defaultButton = std::min<UINT>((style & MB_DEFMASK) >> 8, static_cast<UINT>(box.buttons.size() - 1));
    Template t;
    DLGTEMPLATE head = {};
    head.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    head.dwExtendedStyle = (style & (MB_TOPMOST | MB_SYSTEMMODAL)) != 0 ? WS_EX_TOPMOST : 0;
    t.Add(&head, sizeof(head));
    t.Word(0);
    t.Word(0);
    t.Text(caption.c_str());
    t.Word(9);
    t.Text(AfxGetUiFontChoice().face.c_str());
    if (IconOf(style) != nullptr)
        t.Control(SS_ICON, kIconId, 0x0082, L"");
    t.Control(SS_LEFT | SS_NOPREFIX, kTextId, 0x0082, text.c_str());
    for (size_t i = 0; i < box.buttons.size(); ++i)
        t.Control(WS_TABSTOP | (i == defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0),
                  box.buttons[i].id, 0x0080, box.buttons[i].text);
    const std::vector<DWORD> bytes = t.Get();
    const INT_PTR answer =
        ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(bytes.data()),
                                  owner, &BoxProc, reinterpret_cast<LPARAM>(&box));
    return answer > 0 ? static_cast<int>(answer) : 0;
}
