#include "drawn_buttons.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <utility>

#include "afx/gdi_objects.h"

void DrawnButtons::Set(std::vector<Button> buttons)
{
    m_buttons = std::move(buttons);
    m_pressed = 0;
    m_inside = false;
}

CRect DrawnButtons::Area(UINT id) const
{
    for (const Button& b : m_buttons)
        if (b.id == id)
            return b.area;
    return CRect();
}

UINT DrawnButtons::HitTest(POINT at) const
{
    for (const Button& b : m_buttons)
        if (b.area.PtInRect(at))
            return b.id;
    return 0;
}

bool DrawnButtons::Press(POINT at)
{
    m_pressed = HitTest(at);
    m_inside = m_pressed != 0;
    return m_pressed != 0;
}

bool DrawnButtons::Move(POINT at)
{
    if (m_pressed == 0)
        return false;
    const bool inside = Area(m_pressed).PtInRect(at) != FALSE;
    if (inside == m_inside)
        return false;
    m_inside = inside;
    return true;
}

bool DrawnButtons::Release(POINT at, UINT& clicked)
{
    clicked = 0;
    if (m_pressed == 0)
        return false;
    if (Area(m_pressed).PtInRect(at))
        clicked = m_pressed;
    m_pressed = 0;
    m_inside = false;
    return true;
}

bool DrawnButtons::Cancel()
{
    const bool was = m_pressed != 0;
    m_pressed = 0;
    m_inside = false;
    return was;
}

void DrawnButtons::Paint(HWND window, HDC dc, bool enabled, HFONT font) const
{
    HTHEME theme = ::IsAppThemed() ? ::OpenThemeData(window, L"BUTTON") : nullptr;
    const ScopedSelectObject fontSelected(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    for (const Button& b : m_buttons) {
        const bool down = enabled && b.id == m_pressed && m_inside;
        RECT area = b.area;
        if (theme != nullptr) {
            const int state = !enabled ? PBS_DISABLED : down ? PBS_PRESSED : PBS_NORMAL;
            ::DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &area, nullptr);
        } else {
            ::DrawFrameControl(dc, &area, DFC_BUTTON,
                               DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
            if (down)
                ::OffsetRect(&area, 1, 1);
        }
        ::DrawTextW(dc, b.label.c_str(), static_cast<int>(b.label.size()), &area,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
    if (theme != nullptr)
        ::CloseThemeData(theme);
}
