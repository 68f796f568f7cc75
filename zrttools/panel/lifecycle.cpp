// The panel's construction, start-up, layout and shutdown.
#include "panel/dlg_shortcut_trade.h"

#include "host/host_messages.h"
#include "kernel/service_getters.h"
#include "shortcut/cmng_shortcut.h"
#include "shortcut/keyboard_settings.h"
#include "util/price_type_names.h"

using Zenro::Utility::GetPriceTypeName;

namespace {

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
    ::OnMessage(WM_ACTIVATE, &CDlgShortcutTrade::OnActivate),
    ::OnMessage(WM_PARENTNOTIFY, &CDlgShortcutTrade::OnParentNotify),
    ::OnCommand(kClearLogButton, &CDlgShortcutTrade::OnClearLog),
    ::OnNotify(kPendingBuyLabel, STN_DBLCLK, &CDlgShortcutTrade::OnIgnoredNotify),
    ::OnNotify(kPendingSellLabel, STN_DBLCLK, &CDlgShortcutTrade::OnIgnoredNotify),
    ::OnNotify(kBuyOpenLabel, STN_DBLCLK, &CDlgShortcutTrade::OnBuyOpenDoubleClick),
    ::OnNotify(kSellOpenLabel, STN_DBLCLK, &CDlgShortcutTrade::OnSellOpenDoubleClick),
    ::OnNotify(kLongLabel, STN_DBLCLK, &CDlgShortcutTrade::OnLongDoubleClick),
    ::OnNotify(kShortLabel, STN_DBLCLK, &CDlgShortcutTrade::OnShortDoubleClick),
    ::OnNotify(kShortcutList, NM_SETFOCUS, &CDlgShortcutTrade::OnListSetFocus),
    ::OnMessage(kPriceChangedMessage, &CDlgShortcutTrade::OnPriceInputChanged),
    ::OnMessage(kPriceTypeChosenMessage, &CDlgShortcutTrade::OnPriceTypeChosen),
    ::OnMessage(kRefreshMessage, &CDlgShortcutTrade::OnDeferredRefresh),
    ::OnCommand(kLockButton, &CDlgShortcutTrade::OnLockButton),
    ::OnCommand(IDC_ABSENT_LOCK_BUTTON, &CDlgShortcutTrade::OnLockButton),
    ::OnCommand(kAttributeButton, &CDlgShortcutTrade::OnAttributeButton),
    ::OnCommand(kTutorialButton, &CDlgShortcutTrade::OpenVideoTutorial),
    ::OnMessage(WM_DESTROY, &CDlgShortcutTrade::OnDestroy),
    ::OnCommand(kMenuButton, &CDlgShortcutTrade::OnMenuButton),
    ::OnCommand(kMinimiseButton, &CDlgShortcutTrade::OnMinimiseButton),
    ::OnCommand(kCloseButton, &CDlgShortcutTrade::OnCloseButton),
    ::OnCommand(kSettingsButton, &CDlgShortcutTrade::OnSettingsButton),
    ::OnCommand(kHideListButton, &CDlgShortcutTrade::OnHideListButton),
    ::OnCommand(kHideLogButton, &CDlgShortcutTrade::OnHideLogButton),
    ::OnNotify(kContractSelector, CBN_SELCHANGE, &CDlgShortcutTrade::OnSelectorSelChange),
    ::OnNotify(kContractSelector, CBN_EDITCHANGE, &CDlgShortcutTrade::OnSelectorEditChange),
    ::OnNotify(kContractSelector, CBN_CLOSEUP, &CDlgShortcutTrade::OnSelectorEditChange),
};
const MessageMap CDlgShortcutTrade::kMessageMap =
    MakeMessageMap(CDlgShortcutTrade::kMessages, &CZrDlgOrderPanelBase::kMessageMap);

CDlgShortcutTrade::CDlgShortcutTrade(PanelOwner& owner)
    : CZrDlgOrderPanelBase(kTemplateId, nullptr, Json::Value()), m_owner(owner)
{
    LoadQuoteConfig();
}

CDlgShortcutTrade::~CDlgShortcutTrade() = default;

BOOL CDlgShortcutTrade::DestroyWindow()
{
    UnsubscribeAll();
    return CZrDlgOrderPanelBase::DestroyWindow();
}

void CDlgShortcutTrade::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, kContractSelector, m_contractSelector);
    DDX_Control(dx, kLongLabel, m_longLabel);
    DDX_Control(dx, kShortLabel, m_shortLabel);
    DDX_Control(dx, kBuyOpenLabel, m_buyOpenLabel);
    DDX_Control(dx, kSellOpenLabel, m_sellOpenLabel);
    DDX_Control(dx, kPendingBuyLabel, m_pendingBuyLabel);
    DDX_Control(dx, kPendingSellLabel, m_pendingSellLabel);
    DDX_Control(dx, kLockButton, m_lockButton);
    DDX_Control(dx, kAttributeButton, m_attributeButton);
    DDX_Control(dx, kContractCaption, m_contractCaption);
    DDX_Control(dx, kPriceCaption, m_priceCaption);
    DDX_Control(dx, kQuantityCaption, m_quantityCaption);
    DDX_Control(dx, kOverPriceCaption, m_overPriceCaption);
    DDX_Control(dx, kListCaption, m_listCaption);
    DDX_Control(dx, kLogCaption, m_logCaption);
    DDX_Control(dx, kTitleHint, m_titleHint);
    DDX_Control(dx, kBidLabel, m_bidLabel);
    DDX_Control(dx, kAskLabel, m_askLabel);
    DDX_Control(dx, kLastLabel, m_lastLabel);
    DDX_Control(dx, kMarginLabel, m_marginLabel);
    DDX_Control(dx, kMinimiseButton, m_minimiseButton);
    DDX_Control(dx, kCloseButton, m_closeButton);
    DDX_Control(dx, kMenuButton, m_menuButton);
    DDX_Control(dx, kSettingsButton, m_settingsButton);
    DDX_Control(dx, kHideListButton, m_hideListButton);
    DDX_Control(dx, kClearLogButton, m_clearLogButton);
    DDX_Control(dx, kHideLogButton, m_hideLogButton);
    DDX_Control(dx, kShortcutList, m_shortcutList);
    DDX_Control(dx, kOperationLog, m_operationLog);
    DDX_Control(dx, kTutorialButton, m_tutorialButton);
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

void CDlgShortcutTrade::SubscribeMsg()
{
    CZrDlgOrderPanelBase::SubscribeMsg();
    Subscribe(Zenro::Kernel::MSG_USER_CONFIG_CHANGED);
    Subscribe(Zenro::Kernel::MSG_SHORTCUT_STATE_QUERY);
}

void CDlgShortcutTrade::Layout()
{
    GetWindowRect(&m_defaultWindowRect);
    RememberSlots();

    // Some of these items are not in the template; anchoring them does nothing.
    for (UINT id : std::initializer_list<UINT>{kTitleHint, kBidLabel, kContractCaption, kQuantityCaption, kPriceCaption,
                                               kListCaption, kLogCaption, IDC_ABSENT_CAPTION_A, IDC_ABSENT_CAPTION_B})
        AddAnchor(id, TOP_LEFT, TOP_LEFT);
    for (UINT id : std::initializer_list<UINT>{kMinimiseButton, kMenuButton, kCloseButton, kLastLabel, kLockButton,
                                               kAttributeButton, IDC_ABSENT_LOCK_BUTTON})
        AddAnchor(id, TOP_RIGHT, TOP_RIGHT);
    AddAnchor(kAskLabel, TOP_CENTER, TOP_CENTER);
    for (UINT id : std::initializer_list<UINT>{kContractSelector, kQuantityPlace, kPricePlace, kFigureFrame,
                                               kShortcutList, IDC_ABSENT_STRETCHED_A, IDC_ABSENT_STRETCHED_B})
        AddAnchor(id, TOP_LEFT, TOP_RIGHT);
    AddAnchor(kOperationLog, TOP_LEFT, BOTTOM_RIGHT);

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
    m_priceInput.Create(L"", WS_CHILD | WS_VISIBLE, placeOf(kPricePlace), this, kPriceInput, kPriceEdit);
    m_overPriceInput.Create(L"", WS_CHILD | WS_VISIBLE, placeOf(kOverPricePlace), this, kPriceInput, kOverPriceEdit);
    m_overPriceInput.SetMin(-100.0);
    m_overPriceInput.SetMax(100.0);
    m_quantityInput.SetDlgNumShow(true);
    m_quantityInput.EnableSetting(true);
    m_quantityInput.EnablePercent(true);
    m_quantityInput.Create(L"", WS_CHILD | WS_VISIBLE, placeOf(kQuantityPlace), this, kQuantityInput, kQuantityEdit);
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
