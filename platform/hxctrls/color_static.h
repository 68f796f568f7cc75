// Labels drawn by the library: a two-part coloured label (caption part 0,
// value part 1) and a plain label with its own colours.
#pragma once

#include <array>
#include <string>

#include "afx/afx.h"
#include "hxctrls_export.h"

class HXCTRLS_API CZrColorStatic : public CSelfPainting<CStatic> {
public:
    // part 0 is the caption, part 1 the value; other parts are ignored.
    void SetLineText(int part, const std::wstring& text);
    void SetColorText(int part, COLORREF colour, HFONT font = nullptr);
    // 0 left, 1 centred, 2 right.
    void SetAlignText(int align);
    void SetTextBKColor(COLORREF colour);

    std::wstring GetLineText(int part) const;
    COLORREF GetColorText(int part) const;
    int GetAlignText() const { return m_align; }
    // What the label shows: the two parts joined.
    std::wstring GetShownText() const;

    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;

private:
    struct Part {
        std::wstring text;
        COLORREF colour = RGB(0, 0, 0);
        HFONT font = nullptr;
        bool set = false;
    };
    static bool ValidPart(int part) { return part == 0 || part == 1; }
    void PaintWhole(CDC& dc, const CRect& client) override;
    // "ZrColorStatic.Part", for any module or process: wParam the part;
    // lParam 0 answers its colour, else a buffer of 512 wchar_t that gets its
    // text (NUL-terminated, truncated) and the answer is the length copied.
    // An unknown part answers -1 (0xFFFFFFFF as a COLORREF).
    LRESULT OnPartQuery(WPARAM part, LPARAM buffer);
    static const MessageEntry<CZrColorStatic> kMessages[];

    std::array<Part, 2> m_parts;
    int m_align = 0;
    COLORREF m_background = RGB(255, 255, 255);
    bool m_backgroundSet = false;
};

class HXCTRLS_API CZrStatic : public CSelfPainting<CStatic> {
public:
    void SetBackColor(COLORREF colour);
    void SetTextColor(COLORREF colour);
    COLORREF GetBackColor() const { return m_background; }
    COLORREF GetTextColor() const { return m_text; }

private:
    void PaintWhole(CDC& dc, const CRect& client) override;

    COLORREF m_background = ::GetSysColor(COLOR_BTNFACE);
    COLORREF m_text = RGB(0, 0, 0);
};
