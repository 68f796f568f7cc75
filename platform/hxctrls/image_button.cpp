#include "image_button.h"

#include <algorithm>

#include "kernel/service_getters.h"
#include "util/format.h"
#include "util/number_text.h"

using Zenro::Utility::ReadLeadingInteger;

namespace {

// "0xRRGGBB" or a decimal COLORREF; fallback when absent.
COLORREF AttributeColour(const Zenro::OptionMap& attributes, const wchar_t* name, COLORREF fallback)
{
    auto it = attributes.find(name);
    if (it == attributes.end() || it->second.empty())
        return fallback;
    const std::wstring& text = it->second;
    if (text.size() >= 8 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        long long value = 0;
        ReadLeadingInteger(std::wstring_view(text).substr(2, 6), value, 16);
        return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }
    long long value = 0;
    ReadLeadingInteger(text, value);
    return static_cast<COLORREF>(value);
}

// A padlock in ink on face, centred in box: a body with a keyhole under a
// shackle, whose right leg stands free above the body when it is open.
void DrawPadlock(CDC& dc, const CRect& box, COLORREF ink, COLORREF face, bool open)
{
    const int size = std::max(8, static_cast<int>(std::min(box.Width(), box.Height())) - 6);
    const int stroke = std::max(2, size / 8);
    const int bodyWidth = size * 7 / 10, bodyHeight = size * 2 / 5;
    const int lift = size / 6;  // kept free above the shackle so both states stand alike
    const int shackleHeight = size - bodyHeight - lift;
    const int top = (box.top + box.bottom - size) / 2;
    const int centre = (box.left + box.right) / 2;
    const int bodyTop = top + lift + shackleHeight;
    const int shackleTop = open ? top : top + lift;
    // The shackle is a rounded arch: its outline in ink, its inside in the
    // face colour, its foot hidden in the body (or, open, the right one cut).
    const int outer = std::max(stroke * 2 + 2, bodyWidth * 5 / 8);
    const int left = centre - outer / 2, right = left + outer;
    const int foot = bodyTop + stroke;
    dc.RoundRect(CRect(left, shackleTop, right, foot), CPoint(outer, outer), ink);
    const int inner = outer - 2 * stroke;
    dc.RoundRect(CRect(left + stroke, shackleTop + stroke, right - stroke, foot + inner), CPoint(inner, inner), face);
    if (open)
        dc.FillSolidRect(CRect(right - stroke, shackleTop + shackleHeight - stroke, right, foot), face);
    const CRect body(centre - bodyWidth / 2, bodyTop, centre - bodyWidth / 2 + bodyWidth, bodyTop + bodyHeight);
    dc.RoundRect(body, CPoint(3, 3), ink);
    const int keyhole = std::max(1, stroke / 2);
    dc.FillSolidRect(CRect(centre - keyhole / 2 - keyhole % 2, bodyTop + bodyHeight / 4, centre + keyhole / 2 + 1,
                           bodyTop + bodyHeight * 3 / 4),
                     face);
}

}  // namespace

void CZrImageButton2::SetBtnBKColor(COLORREF colour)
{
    m_background = colour;
    if (m_hWnd != nullptr)
        Invalidate();
}

bool CZrImageButton2::SetImage(const std::wstring& group, const std::wstring& image, int states, int)
{
    m_group = group;
    m_image = image;
    m_states = states;
    // Cleared before the lookup, so a missing image or theme service leaves no attributes of the
    // previous image behind; the new names are kept either way.
    m_attributes.clear();
    bool found = false;
    if (auto theme = Zenro::Kernel::GetThemeSvc(); !theme.IsEmpty()) {
        if (auto attributes = theme->GetImage(group, image)) {
            m_attributes = *attributes;
            found = true;
        }
    }
    if (m_hWnd != nullptr)
        Invalidate();
    return found;
}

bool CZrImageButton2::LoadBackImageFile(const std::wstring& group, const std::wstring& image, int flag)
{
    return SetImage(group, image, 1, flag);
}

void CZrImageButton2::PaintWhole(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(client, m_background);
    const bool pressed = (SendMessage(BM_GETSTATE) & BST_PUSHED) != 0;
    const bool enabled = IsWindowEnabled() != FALSE;
    COLORREF faceColour = AttributeColour(m_attributes, L"Face", RGB(216, 220, 226));
    if (pressed)
        faceColour = RGB(GetRValue(faceColour) * 3 / 4, GetGValue(faceColour) * 3 / 4, GetBValue(faceColour) * 3 / 4);
    if (!m_attributes.empty()) {
        CRect face = client;
        face.DeflateRect(1, 1);
        dc.RoundRect(face, CPoint(3, 3), faceColour);
    }
    const COLORREF ink = enabled ? AttributeColour(m_attributes, L"Text", RGB(32, 32, 32)) : RGB(150, 150, 150);
    // A drawn picture stands for the glyph: a word such as 开 reads as
    // something else to a trader (开仓).
    auto shape = m_attributes.find(L"Shape");
    if (shape != m_attributes.end() && (shape->second == L"padlock" || shape->second == L"padlock-open")) {
        DrawPadlock(dc, client, ink, faceColour, shape->second == L"padlock-open");
        return;
    }
    auto glyph = m_attributes.find(L"Glyph");
    std::wstring text = GetWindowText();
    if (text.empty() && glyph != m_attributes.end())
        text = glyph->second;
    HFONT font = GetFont();
    const ScopedSelectObject fontSelected(dc.m_hDC, font != nullptr ? font : AfxGetUiFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ink);
    CRect box = client;
    dc.DrawText(text, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
