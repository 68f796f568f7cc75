// The keyboard order panel ("键盘下单"): one contract, worked by hot keys.
// The class is split by concern across the files of this folder.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hxctrls/color_static.h"
#include "hxctrls/image_button.h"
#include "hxctrls/order_panel_base.h"
#include "hxctrls/spin_edit.h"
#include "hxctrls/stock_combo.h"
#include "panel/display_model.h"
#include "panel/operation_log_box.h"
#include "panel/option_state.h"
#include "panel/order_size.h"
#include "panel/panel_owner.h"
#include "panel/window_layout.h"
#include "res/panel_ids.h"

#include <map>

class CDlgShortcutTrade : public CZrDlgOrderPanelBase {
public:
    // The owner outlives the panel.
    explicit CDlgShortcutTrade(PanelOwner& owner);
    ~CDlgShortcutTrade() override;

    // Overrides of the base, in its order.
    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTansMsg(MSG* msg) override;
    void InitPanelParam() override;
    int OnTabKey(UINT virtualKey) override;
    void UpdateQuoteDisplay() override;
    void SubscribeMsg() override;
    bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& answer) override;
    void ProcessZenroMsg(long id, const Json::Value& data, const Json::Value& extra) override;
    bool OnPosChanged(const Json::Value& data) override;
    void UpdatePosition() override;
    void UpdateMarginDisplay() override;
    void OnUserCfgChanged() override;
    bool OnStepDataReturn(HWND window, const Json::Value& head, const Json::Value& record) override;
    void OnAccountChanged(const Json::Value& account) override;
    void LoadTheme() override;
    void OnTradeExit() override;
    void OnTradeLockChanged() override;
    void OnZenroNotify(unsigned long id, const Json::Value& data, const Json::Value& extra) override;
    bool OnChangeStock(const Zenro::STKPTR& key, const Json::Value& param, bool keepText) override;
    void RefillContractSelector() override;
    void OnOrderRecord(const Json::Value& record) override;
    bool UpdateTradeItems(HWND window, const Json::Value& account, const Json::Value& reply, const Json::Value& items,
                          bool confirmed) override;

    // Contract change and order-entry reset: kFullReset, or the reset after
    // an order (kAfterOrderReset; any other mode counts as it).
    enum ResetMode : int { kFullReset = 0, kAfterOrderReset = 2 };
    void ResetOrderParameters(int mode);
    void FillPriceTypeList();
    void ChangeContractByText(const std::wstring& text);
    void ShowOrderAttributeMenu();
    void ToggleContractLock();

    // Option switching. SwitchOption answers the option a switch command
    // goes to, or nothing (and tells the trader) when there is none; the
    // caller changes the contract and then announces the switch.
    void InitOptionCatalogue();
    void PrepareOptionContext(const Zenro::STKPTR& key);
    std::optional<Zenro::STKPTR> SwitchOption(long command);
    void AnnounceOptionSwitch(long command);
    bool IsOptionKey(const Zenro::STKPTR& key);
    void BroadcastOptionChange(const Zenro::STKPTR& key);

    // The command dispatcher: true when the panel took the key.
    bool ProcessCommand(int32_t command, const Json::Value& option);

    // Theme and title buttons. RefreshTitleButtons repaints the dialog; its
    // children, which it clips, keep what they show.
    void RefreshTitleButtons();
    // Repaints the dialog, erased, and the children it shows through.
    void InvalidatePanel();
    // Repaints the panel, erased, with every child window: the host's refresh.
    void InvalidateWithChildren();
    bool GetThemeColor(COLORREF& colour, const std::wstring& name);
    void OpenVideoTutorial();

    // Window management.
    void ShowSystemMenu();
    void ToggleMinimised();
    void OpenSettings();
    void ShowSection(bool list, bool show);
    void SaveWindowPosition();
    void RestoreWindowPosition();

    // Orders, cancels and positions.
    bool ProcessOrderInsert(const Json::Value& option, int confirm);
    // The order inputs as the trader left them, read once per order.
    struct OrderFieldTexts {
        std::wstring selectorText, priceText, priceType, quantityText;
        int quantity = 0;
    };
    bool CheckOrderParameters(const OrderFieldTexts& fields);
    // The facts of the size question about an order of lots for the row.
    OrderSizeInputs GatherOrderSize(const Json::Value& option, int lots);
    bool ProcessOrderCancelAll(long command, const Json::Value& option);
    bool ProcessOrderCancelLast(long command, const Json::Value& option);
    bool ProcessOrderCancelBuy(long command);
    bool ProcessOrderCancelSell(long command);
    bool ConfirmCancel(long command);
    bool ProcessPositionClose(long command, const Json::Value& option);
    bool ProcessPositionLock(long command, const Json::Value& option, int confirm);
    bool ProcessPositionReverse(int confirm);

    // 0 hot-key mode, 1 edit mode.
    void SetEditMode(int editMode);
    int GetEditMode() const { return m_editMode; }
    int ShowPanelMessage(const std::wstring& text, const std::wstring& caption, int reserved, UINT style);
    void AddOperationLog(std::wstring text);
    void LoadShortcutList();
    void LoadQuantityPresets();

    // The display routines.
    // The host's order steps and position notices ask for the pending and
    // position figures; a press brings several of them, so the figures are
    // refreshed once, when the loop next comes round (a message posted to the
    // panel), before the panel paints.
    // The order-entry reset after an order is asked for by the operation and
    // by both trade hooks of the library; it too runs once, then. An order
    // change or a position of the account asks for the maximum-open figures
    // again, so a cancel of thousands of orders asks once.
    enum RefreshPart : unsigned {
        kRefreshPending = 1,
        kRefreshPosition = 2,
        kResetOrderEntry = 4,
        kRefreshMaxOpen = 8
    };
    void RequestRefresh(unsigned parts);
    void UpdateBuySellPrices();
    void UpdatePendingOrders();
    void UpdateMaxOpenCaptions();
    bool LoadQuoteConfig();

    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;

protected:
    // Message handlers.
    void OnPaint();
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return TRUE; }
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnParentNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnPriceInputChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPriceTypeChosen(WPARAM wParam, LPARAM lParam);
    void OnClearLog();
    LRESULT OnDrawItem(WPARAM id, LPARAM item);
    void OnBuyOpenDoubleClick() { CopyFigureToQuantity(m_maxBuyOpen); }
    void OnSellOpenDoubleClick() { CopyFigureToQuantity(m_maxSellOpen); }
    void OnLongDoubleClick() { CopyFigureToQuantity(m_longPosition); }
    void OnShortDoubleClick() { CopyFigureToQuantity(m_shortPosition); }
    void OnIgnoredNotify() {}
    void OnListSetFocus(NMHDR*, LRESULT* result) { *result = 0; }
    void OnSelectorSelChange();
    void OnSelectorEditChange();
    void OnAttributeButton() { ShowOrderAttributeMenu(); }
    void OnLockButton() { ToggleContractLock(); }
    void OnMenuButton() { ShowSystemMenu(); }
    void OnMinimiseButton() { ToggleMinimised(); }
    void OnCloseButton();
    void OnSettingsButton() { OpenSettings(); }
    void OnHideListButton() { ShowSection(true, false); }
    void OnHideLogButton() { ShowSection(false, false); }
    void OnDestroy() { SaveWindowPosition(); }

    // The price type was changed: the over-price input follows it.
    void OnPriceTypeChanged();
    LRESULT OnDeferredRefresh(WPARAM, LPARAM);
    static constexpr UINT kRefreshMessage = WM_APP + 0x118;

private:
    // Tests reach the fields through this class only (tests/support).
    friend class CDlgShortcutTradeTestApi;

    PanelOwner& m_owner;
    // Fields, in the panel's order.
    CZrStockCombox2 m_contractSelector;
    CZrAmountHSpinEdit m_quantityInput;
    CZrPriceHSpinEdit m_priceInput;
    CZrPriceHSpinEdit m_overPriceInput;
    CZrColorStatic m_longLabel, m_shortLabel, m_buyOpenLabel, m_sellOpenLabel, m_pendingBuyLabel, m_pendingSellLabel;
    CZrImageButton2 m_lockButton, m_attributeButton;
    CZrColorStatic m_themedStatic;
    CZrStatic m_contractCaption, m_priceCaption, m_quantityCaption, m_overPriceCaption, m_listCaption, m_logCaption,
        m_titleHint;
    CZrColorStatic m_bidLabel, m_askLabel, m_lastLabel, m_marginLabel;
    CZrImageButton2 m_minimiseButton, m_closeButton, m_menuButton, m_settingsButton, m_hideListButton, m_clearLogButton,
        m_hideLogButton;
    int m_overPriceLevel = 0;
    std::vector<std::wstring> m_keyboardQuantities, m_quickQuantities;
    bool m_showQuickQuantities = false;
    std::wstring m_quantitySettingsName;
    COLORREF m_panelBackground = 0, m_editBackground = 0;
    bool m_shortcutListShown = true, m_logShown = true;
    bool m_restrictOtherHotKeys = false;
    RECT m_defaultWindowRect = {};
    int m_defaultClientHeight = 0;
    // The least heights of the two boxes, a row each: what the log and then
    // the list keep when the panel is lower than its sections.
    int m_leastListBox = 0, m_leastLogBox = 0;
    int m_editMode = 0;
    bool m_minimised = false;
    RECT m_hotKeySegment = {}, m_editSegment = {};
    CListCtrl m_shortcutList;
    COperationLogBox m_operationLog;
    CZrImageButton2 m_tutorialButton;
    // Quote display: the change-calculation mode (0 until the options are read).
    int m_changeMode = 0;
    // 1 GFD, 2 FAK, 4 FOK, 8 GIS.
    int m_timeCondition = 1;
    // The option catalogue, the current option's context and its strike chain.
    OptionSwitchState m_options;
    // The remembered slots of the lower sections' items, in client coordinates.
    std::map<int, RECT> m_slots;
    // The saved position could not be read; where the panel was put then.
    bool m_positionUnread = false;
    RECT m_restoredWindowRect = {};
    // The window as it was when it was minimised.
    RECT m_unminimisedRect = {};
    // The refreshes asked for since the loop last came round.
    unsigned m_refreshParts = 0;
    bool m_refreshPosted = false;
    // The pending lots summed from the live orders' answer of this version (0:
    // none): the answer the host hands out again unchanged is not summed again.
    uint64_t m_pendingVersion = 0;
    PendingSums m_pendingSums;

    void Layout();
    void ClipChildren();
    void FillContractSelector();
    // The price types the price input offers.
    void SetPriceTypeChoices();
    void CopyFigureToQuantity(int value);
    void ApplyLabel(CZrColorStatic& label, const LabelText& text);
    ProfitInputs GatherProfitInputs();
    // The host's price rule (advance data service), the prices as they are without one.
    static ValidPrice HostValidPrice();
    // The one-key operations' contract list and order parameters.
    Json::Value PositionList() const;
    Json::Value OneKeyParams() const;
    void BuildStrikeChainFor(const std::wstring& product);
    // The field of an activation action (1 contract, 2 price, 3 quantity).
    CWnd& ActivationField(int32_t command);
    static bool HoldsFocus(const CWnd& field);
    // Activates the field, or leaves edit mode when the field has the focus.
    void ActivateField(int32_t command);
    // Leaves edit mode from the field and gives the focus back to the host.
    void DeactivateField(int32_t command);
    // Esc in an input in edit mode: true when it left edit mode.
    bool LeaveEditModeOnEscape();
    // The action's own work, after the dispatcher's checks; false for an
    // identifier that is no action.
    bool RunAction(int32_t command, const Json::Value& option);
    void RememberSlots();
    void RememberLeastBoxes();
    // The lower sections as laid out now, and the heights the window can take with them.
    SectionLayout SectionLayoutNow() const;
    PanelHeights WindowHeights() const;
    // Puts the lower sections' items in their slots for the client's height.
    void PlaceSections();
    // The cancel keys' common work: choose the command's orders, ask, cancel.
    bool CancelChosenOrders(long command, const Json::Value& option, const wchar_t* trace);
    // Hands the chosen orders to the order control to cancel on account.
    int CancelOnAccount(const Json::Value& account, const Json::Value& orders);
    static const MessageEntry<CDlgShortcutTrade> kMessages[];
};
