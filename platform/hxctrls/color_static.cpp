#include "color_static.h"

namespace {

// Paints the background and one line of text, parts left to right.
void PaintLine(CWnd& wnd, CDC& dc, const CRect& client, COLORREF background, const std::wstring* texts,
               const COLORREF* colours, const HFONT* fonts, size_t count, int align)
{
    dc.FillSolidRect(client, background);
    HFONT defaultFont = wnd.GetFont();
    const ScopedSelectObject fontSelected(dc.m_hDC, defaultFont != nullptr ? defaultFont : AfxGetUiFont());
    int total = 0;
    for (size_t i = 0; i < count; ++i) {
        if (fonts[i] != nullptr)
            dc.SelectObject(fonts[i]);
        total += dc.GetTextExtent(texts[i]).cx;
    }
    int x = client.left;
    if (align == 1)
        x = client.left + (client.Width() - total) / 2;
    else if (align == 2)
        x = client.right - total;
    dc.SetBkMode(TRANSPARENT);
    for (size_t i = 0; i < count; ++i) {
        if (fonts[i] != nullptr)
            dc.SelectObject(fonts[i]);
        dc.SetTextColor(colours[i]);
        CRect box(x, client.top, client.right, client.bottom);
        dc.DrawText(texts[i], box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        x += dc.GetTextExtent(texts[i]).cx;
    }
}

}  // namespace

const MessageEntry<CZrColorStatic> CZrColorStatic::kMessages[] = {
    OnMessage(::RegisterWindowMessageW(L"ZrColorStatic.Part"), &CZrColorStatic::OnPartQuery),
};
const MessageMap CZrColorStatic::kMessageMap = MakeMessageMap(CZrColorStatic::kMessages, &CSelfPainting::kMessageMap);

void CZrColorStatic::SetLineText(int part, const std::wstring& text)
{
    if (!ValidPart(part))
        return;
    // A label repaints only when what it shows changed: the panel sets its
    // figures again on every refresh, and each repaint is a round trip.
    Part& p = m_parts[static_cast<size_t>(part)];
    // The set flag matters for an empty caption: setting it the first time must go on, because
    // GetLineText answers the window text until then.
    if (p.set && p.text == text)
        return;
    p.text = text;
    p.set = true;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CZrColorStatic::SetColorText(int part, COLORREF colour, HFONT font)
{
    if (!ValidPart(part))
        return;
    Part& p = m_parts[static_cast<size_t>(part)];
    // Fonts are compared and kept as handles and not deleted here, so the caller keeps a font
    // alive while the label uses it. Leaving the font out resets the part to null.
    if (p.colour == colour && p.font == font)
        return;
    p.colour = colour;
    p.font = font;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CZrColorStatic::SetAlignText(int align)
{
    if (m_align == align)
        return;
    m_align = align;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CZrColorStatic::SetTextBKColor(COLORREF colour)
{
    // The flag is needed because the stored default is white while an unset label paints in the
    // button face colour: without it, asking for white first would count as no change.
    if (m_backgroundSet && m_background == colour)
        return;
    m_background = colour;
    m_backgroundSet = true;
    if (m_hWnd != nullptr)
        Invalidate();
}

std::wstring CZrColorStatic::GetLineText(int part) const
{
    if (!ValidPart(part))
        return std::wstring();
    // Until the caption is set the label shows its resource text.
    if (part == 0 && !m_parts[0].set && m_hWnd != nullptr)
        return GetWindowText();
    return m_parts[static_cast<size_t>(part)].text;
}

COLORREF CZrColorStatic::GetColorText(int part) const
{
    return ValidPart(part) ? m_parts[static_cast<size_t>(part)].colour : RGB(0, 0, 0);
}

std::wstring CZrColorStatic::GetShownText() const
{
    return GetLineText(0) + GetLineText(1);
}

LRESULT CZrColorStatic::OnPartQuery(WPARAM part, LPARAM buffer)
{
    // WPARAM is unsigned, so a negative part arrives as a huge value and is turned away here,
    // before the casts to int.
    if (part > 1)
        return -1;
    if (buffer == 0)
        return static_cast<LRESULT>(GetColorText(static_cast<int>(part)));
    constexpr size_t kCapacity = 512;
    // One place is kept for the terminator: a text of 600 characters is cut to 511, the zero goes
    // to out[511], and the answer is 511.
    const std::wstring text = GetLineText(static_cast<int>(part)).substr(0, kCapacity - 1);
    wchar_t* out = reinterpret_cast<wchar_t*>(buffer);
    text.copy(out, text.size());
    out[text.size()] = 0;
    return static_cast<LRESULT>(text.size());
}

void CZrColorStatic::PaintWhole(CDC& dc, const CRect& client)
{
    const std::wstring texts[] = {GetLineText(0), GetLineText(1)};
    const COLORREF colours[] = {m_parts[0].colour, m_parts[1].colour};
    const HFONT fonts[] = {m_parts[0].font, m_parts[1].font};
    const COLORREF background = m_backgroundSet ? m_background : ::GetSysColor(COLOR_BTNFACE);
    PaintLine(*this, dc, client, background, texts, colours, fonts, 2, m_align);
}

void CZrStatic::SetBackColor(COLORREF colour)
{
    if (m_background == colour)
        return;
    m_background = colour;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CZrStatic::SetTextColor(COLORREF colour)
{
    if (m_text == colour)
        return;
    m_text = colour;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CZrStatic::PaintWhole(CDC& dc, const CRect& client)
{
    const std::wstring texts[] = {GetWindowText()};
    const COLORREF colours[] = {m_text};
    const HFONT fonts[] = {nullptr};
    const DWORD style = GetStyle() & SS_TYPEMASK;
    const int align = style == SS_CENTER ? 1 : style == SS_RIGHT ? 2 : 0;
    PaintLine(*this, dc, client, m_background, texts, colours, fonts, 1, align);
}
