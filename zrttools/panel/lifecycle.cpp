// The panel's construction, start-up, layout and shutdown.
#include "panel/dlg_shortcut_trade.h"

#include "host/host_messages.h"
#include "kernel/service_getters.h"
#include "shortcut/cmng_shortcut.h"
#include "shortcut/keyboard_settings.h"
#include "util/price_type_names.h"

using Zenro::Utility::GetPriceTypeName;

namespace {

// Half a second between ticks. kMessages has no WM_TIMER entry, so a tick passes on to the base's
// message map.
constexpr UINT_PTR kPanelTimer = 1;
constexpr UINT kPanelTimerPeriod = 500;

}  // namespace

// Qualified helpers: the message-receiver part has members named OnMessage and OnNotify.
const MessageEntry<CDlgShortcutTrade> CDlgShortcutTrade::kMessages[] = {
    ::OnMessage(WM_LBUTTONDOWN, &CDlgShortcutTrade::OnLButtonDown),
    ::OnMessage(WM_CTLCOLORSTATIC, &CDlgShortcutTrade::OnCtlColor),
    ::OnMessage(WM_DRAWITEM, &CDlgShortcutTrade::OnDrawItem),
    ::OnMessage(WM_PAINT, &CDlgShortcutTrade::OnPaint),
    ::OnMessage(WM_ERASEBKGND, &CDlgShortcutTrade::OnEraseBackground),
    ::OnMessage(WM_SIZE, &CDlgShortcutTrade::OnSizeMessage),
    ::OnMessage(WM_GETMINMAXINFO, &CDlgShortcutTrade::OnGetMinMaxInfo),
    ::OnMessage(WM_ACTIVATE, &CDlgShortcutTrade::OnActivate),
    ::OnMessage(WM_PARENTNOTIFY, &CDlgShortcutTrade::OnParentNotify),
    ::OnCommand(IDC_CLEAR_LOG_BUTTON, &CDlgShortcutTrade::OnClearLog),
    ::OnNotify(IDC_PENDING_BUY_LABEL, STN_DBLCLK, &CDlgShortcutTrade::OnIgnoredNotify),
    ::OnNotify(IDC_PENDING_SELL_LABEL, STN_DBLCLK, &CDlgShortcutTrade::OnIgnoredNotify),
    ::OnNotify(IDC_BUY_OPEN_LABEL, STN_DBLCLK, &CDlgShortcutTrade::OnBuyOpenDoubleClick),
    ::OnNotify(IDC_SELL_OPEN_LABEL, STN_DBLCLK, &CDlgShortcutTrade::OnSellOpenDoubleClick),
    ::OnNotify(IDC_LONG_LABEL, STN_DBLCLK, &CDlgShortcutTrade::OnLongDoubleClick),
    ::OnNotify(IDC_SHORT_LABEL, STN_DBLCLK, &CDlgShortcutTrade::OnShortDoubleClick),
    ::OnNotify(IDC_SHORTCUT_LIST, NM_SETFOCUS, &CDlgShortcutTrade::OnListSetFocus),
    ::OnMessage(kPriceChangedMessage, &CDlgShortcutTrade::OnPriceInputChanged),
    ::OnMessage(kPriceTypeChosenMessage, &CDlgShortcutTrade::OnPriceTypeChosen),
    ::OnMessage(kRefreshMessage, &CDlgShortcutTrade::OnDeferredRefresh),
    ::OnCommand(IDC_LOCK_BUTTON, &CDlgShortcutTrade::OnLockButton),
    ::OnCommand(IDC_ABSENT_LOCK_BUTTON, &CDlgShortcutTrade::OnLockButton),
    ::OnCommand(IDC_ATTRIBUTE_BUTTON, &CDlgShortcutTrade::OnAttributeButton),
    ::OnCommand(IDC_TUTORIAL_BUTTON, &CDlgShortcutTrade::OpenVideoTutorial),
    ::OnMessage(WM_DESTROY, &CDlgShortcutTrade::OnDestroy),
    ::OnCommand(IDC_MENU_BUTTON, &CDlgShortcutTrade::OnMenuButton),
    ::OnCommand(IDC_MINIMISE_BUTTON, &CDlgShortcutTrade::OnMinimiseButton),
    ::OnCommand(IDC_CLOSE_BUTTON, &CDlgShortcutTrade::OnCloseButton),
    ::OnCommand(IDC_SETTINGS_BUTTON, &CDlgShortcutTrade::OnSettingsButton),
    ::OnCommand(IDC_HIDE_LIST_BUTTON, &CDlgShortcutTrade::OnHideListButton),
    ::OnCommand(IDC_HIDE_LOG_BUTTON, &CDlgShortcutTrade::OnHideLogButton),
    ::OnNotify(IDC_CONTRACT_SELECTOR, CBN_SELCHANGE, &CDlgShortcutTrade::OnSelectorSelChange),
    ::OnNotify(IDC_CONTRACT_SELECTOR, CBN_EDITCHANGE, &CDlgShortcutTrade::OnSelectorEditChange),
    ::OnNotify(IDC_CONTRACT_SELECTOR, CBN_CLOSEUP, &CDlgShortcutTrade::OnSelectorEditChange),
};
// Chains the panel's table to the base's: a message with no entry above is looked up there. It has
// to stay below kMessages, because statics of one file are initialised in the order they are
// written.
const MessageMap CDlgShortcutTrade::kMessageMap =
    MakeMessageMap(CDlgShortcutTrade::kMessages, &CZrDlgOrderPanelBase::kMessageMap);

CDlgShortcutTrade::CDlgShortcutTrade(PanelOwner& owner)
    : CZrDlgOrderPanelBase(IDD_SHORTCUT_TRADE, nullptr, Json::Value()), m_owner(owner)
{
    LoadQuoteConfig();
}

CDlgShortcutTrade::~CDlgShortcutTrade() = default;

BOOL CDlgShortcutTrade::DestroyWindow()
{
    // The subscriptions go first, while the window and its controls still exist, so that no host
    // message is delivered to a panel that is half taken down.
    UnsubscribeAll();
    return CZrDlgOrderPanelBase::DestroyWindow();
}

void CDlgShortcutTrade::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_CONTRACT_SELECTOR, m_contractSelector);
    DDX_Control(dx, IDC_LONG_LABEL, m_longLabel);
    DDX_Control(dx, IDC_SHORT_LABEL, m_shortLabel);
    DDX_Control(dx, IDC_BUY_OPEN_LABEL, m_buyOpenLabel);
    DDX_Control(dx, IDC_SELL_OPEN_LABEL, m_sellOpenLabel);
    DDX_Control(dx, IDC_PENDING_BUY_LABEL, m_pendingBuyLabel);
    DDX_Control(dx, IDC_PENDING_SELL_LABEL, m_pendingSellLabel);
    DDX_Control(dx, IDC_LOCK_BUTTON, m_lockButton);
    DDX_Control(dx, IDC_ATTRIBUTE_BUTTON, m_attributeButton);
    DDX_Control(dx, IDC_CONTRACT_CAPTION, m_contractCaption);
    DDX_Control(dx, IDC_PRICE_CAPTION, m_priceCaption);
    DDX_Control(dx, IDC_QUANTITY_CAPTION, m_quantityCaption);
    DDX_Control(dx, IDC_OVER_PRICE_CAPTION, m_overPriceCaption);
    DDX_Control(dx, IDC_LIST_CAPTION, m_listCaption);
    DDX_Control(dx, IDC_LOG_CAPTION, m_logCaption);
    DDX_Control(dx, IDC_TITLE_HINT, m_titleHint);
    DDX_Control(dx, IDC_BID_LABEL, m_bidLabel);
    DDX_Control(dx, IDC_ASK_LABEL, m_askLabel);
    DDX_Control(dx, IDC_LAST_LABEL, m_lastLabel);
    DDX_Control(dx, IDC_MARGIN_LABEL, m_marginLabel);
    DDX_Control(dx, IDC_MINIMISE_BUTTON, m_minimiseButton);
    DDX_Control(dx, IDC_CLOSE_BUTTON, m_closeButton);
    DDX_Control(dx, IDC_MENU_BUTTON, m_menuButton);
    DDX_Control(dx, IDC_SETTINGS_BUTTON, m_settingsButton);
    DDX_Control(dx, IDC_HIDE_LIST_BUTTON, m_hideListButton);
    DDX_Control(dx, IDC_CLEAR_LOG_BUTTON, m_clearLogButton);
    DDX_Control(dx, IDC_HIDE_LOG_BUTTON, m_hideLogButton);
    DDX_Control(dx, IDC_SHORTCUT_LIST, m_shortcutList);
    DDX_Control(dx, IDC_OPERATION_LOG, m_operationLog);
    DDX_Control(dx, IDC_TUTORIAL_BUTTON, m_tutorialButton);
}

BOOL CDlgShortcutTrade::OnInitDialog()
{
    CZrDlgOrderPanelBase::OnInitDialog();
    ClipChildren();
    m_operationLog.Init();
    SetTimer(kPanelTimer, kPanelTimerPeriod);
    if (m_contractSelector.m_hWnd != nullptr)
        m_contractSelector.SetFocus();
    SetEditMode(0);
    // The focus has been placed.
    return FALSE;
}

void CDlgShortcutTrade::InitPanelParam()
{
    if (m_account.isNull())
        m_account = Zenro::Kernel::GetZRTEngine()->GetCurrentAccount();
    LoadQuantityPresets();
    Layout();
    InitOptionCatalogue();
    if (CMngShortcut* manager = m_owner.ShortcutManager())
        manager->LoadShortcuts();
    if (auto config = Zenro::Kernel::GetZRTConfig(); !config.IsEmpty()) {
        std::wstring link;
        config->GetStringSetting(kTutorialLinkSetting, link, 0);
        m_tutorialButton.ShowWindow(link.empty() ? SW_HIDE : SW_SHOW);
    }
    RestoreWindowPosition();
}

// Adds to the base's subscriptions the two messages that ProcessZenroMsg answers for this panel:
// the configuration change reloads the shortcut list, the state query is answered with "Show" or
// "Hide".
void CDlgShortcutTrade::SubscribeMsg()
{
    CZrDlgOrderPanelBase::SubscribeMsg();
    Subscribe(Zenro::Kernel::MSG_USER_CONFIG_CHANGED);
    Subscribe(Zenro::Kernel::MSG_SHORTCUT_STATE_QUERY);
}

void CDlgShortcutTrade::Layout()
{
    GetWindowRect(&m_defaultWindowRect);
    CRect client;
    GetClientRect(&client);
    m_defaultClientHeight = client.Height();
    RememberSlots();
    RememberLeastBoxes();

    // Some of these items are not in the template; anchoring them does nothing.
    for (UINT id :
         std::initializer_list<UINT>{IDC_TITLE_HINT, IDC_BID_LABEL, IDC_CONTRACT_CAPTION, IDC_QUANTITY_CAPTION,
                                     IDC_PRICE_CAPTION, IDC_LIST_CAPTION, IDC_LOG_CAPTION, IDC_ABSENT_TOP_LEFT_ITEMS})
        AddAnchor(id, TOP_LEFT, TOP_LEFT);
    for (UINT id : std::initializer_list<UINT>{IDC_MINIMISE_BUTTON, IDC_MENU_BUTTON, IDC_CLOSE_BUTTON, IDC_LAST_LABEL,
                                               IDC_LOCK_BUTTON, IDC_ATTRIBUTE_BUTTON, IDC_ABSENT_LOCK_BUTTON})
        AddAnchor(id, TOP_RIGHT, TOP_RIGHT);
    AddAnchor(IDC_ASK_LABEL, TOP_CENTER, TOP_CENTER);
    for (UINT id : std::initializer_list<UINT>{IDC_CONTRACT_SELECTOR, IDC_QUANTITY_PLACE, IDC_PRICE_PLACE,
                                               IDC_FIGURE_FRAME, IDC_SHORTCUT_LIST, IDC_ABSENT_STRETCHED_ITEMS})
        AddAnchor(id, TOP_LEFT, TOP_RIGHT);
    AddAnchor(IDC_OPERATION_LOG, TOP_LEFT, BOTTOM_RIGHT);

    for (CZrColorStatic* label : {&m_buyOpenLabel, &m_sellOpenLabel, &m_pendingBuyLabel, &m_pendingSellLabel,
                                  &m_longLabel, &m_shortLabel, &m_marginLabel})
        label->SetAlignText(0);

    auto placeOf = [this](UINT id) {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(m_hWnd, static_cast<int>(id)), &rect);
        ScreenToClient(&rect);
        return rect;
    };
    m_priceInput.AllowMinus(true);
    m_priceInput.Create(L"", WS_CHILD | WS_VISIBLE, placeOf(IDC_PRICE_PLACE), this, IDC_PRICE_INPUT, IDC_PRICE_EDIT);
    m_overPriceInput.Create(L"", WS_CHILD | WS_VISIBLE, placeOf(IDC_OVER_PRICE_PLACE), this, IDC_PRICE_INPUT,
                            IDC_OVER_PRICE_EDIT);
    m_overPriceInput.SetMin(-100.0);
    m_overPriceInput.SetMax(100.0);
    m_quantityInput.SetDlgNumShow(true);
    m_quantityInput.EnableSetting(true);
    m_quantityInput.EnablePercent(true);
    m_quantityInput.Create(L"", WS_CHILD | WS_VISIBLE, placeOf(IDC_QUANTITY_PLACE), this, IDC_QUANTITY_INPUT,
                           IDC_QUANTITY_EDIT);
    m_quantityInput.SetFont(GetFont());
    m_priceInput.SetFont(GetFont());
    m_overPriceInput.SetFont(GetFont());
    // The price-type keys work before the first contract too: the input
    // offers its types from the start and shows the default one.
    SetPriceTypeChoices();
    m_priceInput.SetWindowText(GetPriceTypeName(m_defaultPriceType));
    OnPriceTypeChanged();

    FillContractSelector();
    LoadShortcutList();
}
