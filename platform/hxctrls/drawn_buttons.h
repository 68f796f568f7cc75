// Buttons an input draws in its own client instead of windows of their own:
// under Wine every child window's repaint is several round trips to the
// window server, and the inputs' step buttons were a fifth of the panel's.
// The input forwards its mouse to them and paints them; a click is a press
// and a release on the same button.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "afx/afx.h"

class DrawnButtons {
public:
    struct Button {
        UINT id;
        std::wstring label;
        CRect area;  // in the input's client coordinates
    };

    // The buttons after a layout; a press in progress ends.
    void Set(std::vector<Button> buttons);
    // Where the button is, empty when there is none.
    CRect Area(UINT id) const;

    // The mouse, in client coordinates. Each answers whether what the buttons
    // show changed; Release also gives the id that was clicked (0 for none).
    bool Press(POINT at);
    bool Move(POINT at);
    bool Release(POINT at, UINT& clicked);
    // The press ends without a click (the capture went elsewhere).
    bool Cancel();
    bool IsPressing() const { return m_pressed != 0; }

    // Draws every button on dc in the window's theme (the classic look where
    // there is none), greyed when the input is disabled.
    void Paint(HWND window, HDC dc, bool enabled, HFONT font) const;

private:
    UINT HitTest(POINT at) const;

    std::vector<Button> m_buttons;
    UINT m_pressed = 0;
    bool m_inside = false;
};
