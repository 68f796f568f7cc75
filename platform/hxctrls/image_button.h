// Buttons drawn from the image store: a glyph on a face colour, over the
// button's own background colour.
#pragma once

#include <string>

#include "afx/afx.h"
#include "host/types.h"
#include "hxctrls_export.h"

class HXCTRLS_API CZrImageButton2 : public CSelfPainting<CButton> {
public:
    void SetBtnBKColor(COLORREF colour);
    COLORREF GetBtnBKColor() const { return m_background; }
    // The image's attributes from the store; false (and nothing drawn but the
    // background and the text) when the store has no such image.
    bool SetImage(const std::wstring& group, const std::wstring& image, int states, int flag);
    bool LoadBackImageFile(const std::wstring& group, const std::wstring& image, int flag);

    const std::wstring& ImageGroup() const { return m_group; }
    const std::wstring& ImageName() const { return m_image; }
    int ImageStates() const { return m_states; }

private:
    void PaintWhole(CDC& dc, const CRect& client) override;

    std::wstring m_group, m_image;
    int m_states = 0;
    Zenro::OptionMap m_attributes;
    COLORREF m_background = ::GetSysColor(COLOR_BTNFACE);
};
