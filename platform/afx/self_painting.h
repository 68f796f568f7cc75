// A window that paints all of its client itself, off screen, in one place.
#pragma once

#include <windows.h>

#include <type_traits>

#include "controls.h"
#include "dc.h"
#include "geometry.h"
#include "message_map.h"

// Base is the window class the control is (CStatic, CButton, CWnd, ...). The
// control draws its whole client in PaintWhole; this answers WM_PAINT with it
// on a CPaintDC and WM_PRINTCLIENT on a CMemoryDC over the DC that comes
// (PrintClientOffScreen), so a test reads what the screen shows; erases
// nothing, the paint covering it all; and answers AfxPaintsWholeClientMessage
// yes, so a dialog that does not clip its children leaves it out of its own
// paint. While PaintsItself says no, all four go to the window's own
// procedure, as if the control had no such entries.
// A static's and a button's own procedure also draw at once, on the window's
// DC with the system's look, when the text, the enabled state, the pushed
// state or the focus changes: a label would show the dialog's control
// colours instead of its own, a button its face without its glyph, and
// nothing repaints them after. Those changes are made here without that
// drawing, and the control paints itself whole when the loop comes round; a
// text set again unchanged changes nothing.
template <class Base>
class CSelfPainting : public Base {
public:
    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;

protected:
    // Draws all of client (the client rectangle) on dc.
    virtual void PaintWhole(CDC& dc, const CRect& client) = 0;
    virtual bool PaintsItself() const { return true; }

private:
    CRect Client() const
    {
        CRect client;
        this->GetClientRect(&client);
        return client;
    }
    LRESULT OnPaint(WPARAM, LPARAM)
    {
        if (!PaintsItself())
            return this->Default();
        CPaintDC dc(this);
        PaintWhole(dc, Client());
        return 0;
    }
    LRESULT OnPrintClient(WPARAM printDc, LPARAM)
    {
        if (!PaintsItself())
            return this->Default();
        return PrintClientOffScreen(this->m_hWnd, printDc, [this](CDC& dc) { PaintWhole(dc, Client()); });
    }
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return PaintsItself() ? TRUE : this->Default(); }
    LRESULT OnPaintsWholeClient(WPARAM, LPARAM) { return PaintsItself() ? TRUE : this->Default(); }

    static constexpr bool kDrawsAtOnce = std::is_base_of_v<CStatic, Base> || std::is_base_of_v<CButton, Base>;
    bool GuardsItsDrawing() const { return kDrawsAtOnce && PaintsItself() && ::IsWindowVisible(this->m_hWnd); }
    LRESULT OnSetText(WPARAM wParam, LPARAM text)
    {
        if (!GuardsItsDrawing())
            return this->Default();
        const wchar_t* newText = reinterpret_cast<const wchar_t*>(text);
        if (this->GetWindowText() == (newText != nullptr ? newText : L""))
            return TRUE;
        // The text is all either procedure keeps of it.
        const LRESULT result = ::DefWindowProcW(this->m_hWnd, WM_SETTEXT, wParam, text);
        this->Invalidate(FALSE);
        return result;
    }
    // The procedure keeps a state here (the pushed state, the focus) or tells
    // the parent of it, so it runs, with the window out of its reach: it draws
    // only on a visible window.
    LRESULT OnDrawnAtOnce(WPARAM, LPARAM)
    {
        if (!GuardsItsDrawing())
            return this->Default();
        ::DefWindowProcW(this->m_hWnd, WM_SETREDRAW, FALSE, 0);
        const LRESULT result = this->Default();
        ::DefWindowProcW(this->m_hWnd, WM_SETREDRAW, TRUE, 0);
        this->Invalidate(FALSE);
        return result;
    }
    static const MessageEntry<CSelfPainting> kMessages[];
};

template <class Base>
const MessageEntry<CSelfPainting<Base>> CSelfPainting<Base>::kMessages[] = {
    OnMessage(WM_PAINT, &CSelfPainting::OnPaint),
    OnMessage(WM_PRINTCLIENT, &CSelfPainting::OnPrintClient),
    OnMessage(WM_ERASEBKGND, &CSelfPainting::OnEraseBackground),
    OnMessage(AfxPaintsWholeClientMessage(), &CSelfPainting::OnPaintsWholeClient),
    OnMessage(WM_SETTEXT, &CSelfPainting::OnSetText),
    OnMessage(WM_ENABLE, &CSelfPainting::OnDrawnAtOnce),
    OnMessage(WM_SETFOCUS, &CSelfPainting::OnDrawnAtOnce),
    OnMessage(BM_SETSTATE, &CSelfPainting::OnDrawnAtOnce),
};

template <class Base>
const MessageMap CSelfPainting<Base>::kMessageMap = MakeMessageMap(CSelfPainting::kMessages, &Base::kMessageMap);
