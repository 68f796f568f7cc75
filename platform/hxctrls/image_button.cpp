#include "image_button.h"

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
    if (!m_attributes.empty()) {
        CRect face = client;
        face.DeflateRect(1, 1);
        COLORREF faceColour = AttributeColour(m_attributes, L"Face", RGB(216, 220, 226));
        if (pressed)
            faceColour =
                RGB(GetRValue(faceColour) * 3 / 4, GetGValue(faceColour) * 3 / 4, GetBValue(faceColour) * 3 / 4);
        dc.RoundRect(face, CPoint(3, 3), faceColour);
    }
    auto glyph = m_attributes.find(L"Glyph");
    std::wstring text = GetWindowText();
    if (text.empty() && glyph != m_attributes.end())
        text = glyph->second;
    HFONT font = GetFont();
    const ScopedSelectObject fontSelected(dc.m_hDC, font != nullptr ? font : AfxGetUiFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(enabled ? AttributeColour(m_attributes, L"Text", RGB(32, 32, 32)) : RGB(150, 150, 150));
    CRect box = client;
    dc.DrawText(text, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
