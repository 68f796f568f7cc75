// The order-entry inputs: an edit between a decrease and an increase button,
// in a container window of its own. The container answers for its edit: its
// window text is the edit's, and the edit's parent is the container, so a
// focus in the edit is a focus in the input.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "afx/afx.h"
#include "drawn_buttons.h"
#include "hxctrls_export.h"
#include "host/panel_values.h"

// The edit of an input. While disabled it draws its value itself, in a colour
// that reads on the disabled background: the system's edit then draws grey
// text whatever colours it is given.
class HXCTRLS_API CZrSpinEditPart : public CSelfPainting<CEdit> {
public:
    void SetDisabledColours(COLORREF text, COLORREF background);
    COLORREF DisabledTextColour() const { return m_text; }

private:
    // Enabled, the system's edit paints.
    bool PaintsItself() const override { return !IsWindowEnabled(); }
    void PaintWhole(CDC& dc, const CRect& client) override;

    COLORREF m_text = RGB(0, 0, 0);
    COLORREF m_back = RGB(240, 240, 240);
};

class HXCTRLS_API CZrHSpinEditBase : public CSelfPainting<CWnd> {
public:
    // The buttons the input draws beside its edit (not windows of their own).
    static constexpr UINT kDecreaseButton = 1, kIncreaseButton = 2, kDropButton = 3;

    // containerId names the input, editId its edit part.
    BOOL Create(const wchar_t* className, DWORD style, const RECT& rect, CWnd* parent, UINT containerId, UINT editId);
    // Where a button is, in the input's client coordinates; empty when the
    // input has none of that kind.
    CRect GetButtonRect(UINT button) const;

    CZrSpinEditPart& Edit() { return m_edit; }
    void SetSel(int start, int end, BOOL noScroll = FALSE) { m_edit.SetSel(start, end, noScroll); }
    void SetBackColor(COLORREF normal, COLORREF disabled = RGB(240, 240, 240));
    void SetTextColor(COLORREF normal, COLORREF disabled = RGB(109, 109, 109));

    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;

protected:
    // One step of the buttons: +1 or -1.
    virtual void Step(int direction) = 0;
    // The user changed the edit's text.
    virtual void OnEditChanged() {}
    // Extra width kept free at the right of the edit for subclasses' buttons,
    // which they add in that area.
    virtual int ExtraButtonsWidth() const { return 0; }
    virtual void AddExtraButtons(const CRect&, std::vector<DrawnButtons::Button>&) {}
    // A click on one of the buttons: the base steps by one.
    virtual void OnButtonClicked(UINT button);
    // The most characters a person can type: an edit's cost per character
    // grows with its text, and no figure needs more.
    virtual int MaxTypedLength() const { return 20; }

    void SetEditText(const std::wstring& text);
    bool m_settingText = false;

private:
    LRESULT OnGetText(WPARAM, LPARAM);
    LRESULT OnGetTextLength(WPARAM, LPARAM);
    LRESULT OnSetText(WPARAM, LPARAM);
    LRESULT OnEnable(WPARAM, LPARAM);
    LRESULT OnSetFont(WPARAM, LPARAM);
    LRESULT OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_font); }
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnCommandMessage(WPARAM, LPARAM);
    LRESULT OnCtlColor(WPARAM, LPARAM);
    // The buttons and the edit side by side cover the whole input: there is
    // nothing of its own to erase, and its parent need not paint under it.
    void PaintWhole(CDC& dc, const CRect& client) override;
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    void InvalidateButtons();
    void Layout();
    void PassDisabledColours();
    static const MessageEntry<CZrHSpinEditBase> kMessages[];

    CZrSpinEditPart m_edit;
    DrawnButtons m_buttons;
    HFONT m_font = nullptr;
    COLORREF m_back[2] = {RGB(255, 255, 255), RGB(240, 240, 240)};
    COLORREF m_text[2] = {RGB(0, 0, 0), RGB(109, 109, 109)};
    CSolidBrush m_brush[2];
};

class HXCTRLS_API CZrAmountHSpinEdit : public CZrHSpinEditBase {
public:
    ~CZrAmountHSpinEdit() override = default;
    int GetValue() const;
    void SetValue(int value);
    void SetDlgNumShow(bool show) { m_numShow = show; }
    void EnableSetting(bool enable) { m_setting = enable; }
    void EnablePercent(bool enable) { m_percent = enable; }

protected:
    void Step(int direction) override;
    // Nine digits: every whole quantity below a billion lots fits an int.
    int MaxTypedLength() const override { return 9; }

private:
    bool m_numShow = false, m_setting = false, m_percent = false;
};

// Sent to the parent, with the input's window as first parameter: the price
// type was chosen (40208), the price changed (40210).
inline constexpr UINT kPriceTypeChosenMessage = 40208;
inline constexpr UINT kPriceChangedMessage = 40210;

class HXCTRLS_API CZrPriceHSpinEdit : public CZrHSpinEditBase {
public:
    using PriceType = std::pair<std::wstring, std::wstring>;  // display text, item code

    // The choice list of price types, in menu order.
    void ResetStrings(const std::vector<PriceType>& items);
    const std::vector<PriceType>& GetStrings() const { return m_items; }
    // Shows the item with that code and tells the parent (40208); false when
    // there is none.
    bool SetSelByItemData(const std::wstring& code);
    // The chosen price type's code; empty while the text is a typed price.
    std::wstring GetCurData() const;

    void SetDeci(int decimals) { m_decimals = decimals; }
    void SetIncrease(double tick) { m_tick = tick; }
    void AllowMinus(bool allow) { m_allowMinus = allow; }
    void SetAvailable(bool available) { m_available = available; }
    bool IsAvailable() const { return m_available; }
    void SetMin(double value) { m_min = value; }
    void SetMax(double value) { m_max = value; }
    void SetWorkMode(int mode) { m_workMode = mode; }
    int GetWorkMode() const { return m_workMode; }
    // The effective prices the buttons step from; the largest double clears one.
    void SetBuyPrice(double price) { m_buyPrice = price; }
    void SetSellPrice(double price) { m_sellPrice = price; }
    double GetBuyPrice() const { return m_buyPrice; }
    double GetSellPrice() const { return m_sellPrice; }

    // Opens the choice list (through the modal responder) below the input.
    void ShowPriceTypeMenu();

protected:
    void Step(int direction) override;
    void OnEditChanged() override;
    int ExtraButtonsWidth() const override;
    void AddExtraButtons(const CRect& area, std::vector<DrawnButtons::Button>& buttons) override;
    void OnButtonClicked(UINT button) override;

private:
    void NotifyParent(UINT message);
    std::vector<PriceType> m_items;
    int m_decimals = 0;
    double m_tick = 1.0;
    bool m_allowMinus = false;
    bool m_available = false;
    double m_min = -1e300, m_max = 1e300;
    int m_workMode = 0;
    double m_buyPrice = kNoPrice, m_sellPrice = kNoPrice;
};
