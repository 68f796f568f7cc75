// A window that paints all of its client itself, off screen, in one place.
#pragma once

#include <windows.h>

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
    static const MessageEntry<CSelfPainting> kMessages[];
};

template <class Base>
const MessageEntry<CSelfPainting<Base>> CSelfPainting<Base>::kMessages[] = {
    OnMessage(WM_PAINT, &CSelfPainting::OnPaint),
    OnMessage(WM_PRINTCLIENT, &CSelfPainting::OnPrintClient),
    OnMessage(WM_ERASEBKGND, &CSelfPainting::OnEraseBackground),
    OnMessage(AfxPaintsWholeClientMessage(), &CSelfPainting::OnPaintsWholeClient),
};

template <class Base>
const MessageMap CSelfPainting<Base>::kMessageMap = MakeMessageMap(CSelfPainting::kMessages, &Base::kMessageMap);
