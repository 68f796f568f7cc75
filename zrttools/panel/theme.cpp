// The panel's colours and images from the host's theme, its title buttons,
// and the tutorial link.
#include <windows.h>
#include <shellapi.h>

#include "log/log_routines.h"
#include "hxctrls/zrui.h"
#include "kernel/service_getters.h"
#include "panel/dlg_shortcut_trade.h"
#include "panel/theme_colour.h"
#include "panel/tutorial_link.h"
#include "shortcut/keyboard_settings.h"

namespace {

using Zenro::Utility::Handle;
namespace ZI = Zenro::Interface;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 125, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

// Writes the colour only when the theme has the item. On false the caller's value is untouched,
// which is why LoadTheme can ignore the result and go on with the background it already had.
bool CDlgShortcutTrade::GetThemeColor(COLORREF& colour, const std::wstring& name)
{
    if (name.empty())
        return false;
    Handle<ZI::ThemeSvcI> theme = Zenro::Kernel::GetThemeSvc();
    if (theme.IsEmpty())
        return false;
    const std::shared_ptr<Zenro::OptionMap> item = theme->GetThemeItem(L"Color", name, Zenro::OptionMap());
    if (!item || item->empty())
        return false;
    colour = ParseThemeColor(*item, L"Color");
    return true;
}

void CDlgShortcutTrade::LoadTheme()
{
    // The base theme comes first, so that the colours and images set below stand over it. The two
    // backgrounds are read next, because the labels, captions and buttons further down are painted
    // with them.
    CZrDlgOrderPanelBase::LoadTheme();
    GetThemeColor(m_panelBackground, L"快捷键下单板背景色");
    GetThemeColor(m_editBackground, L"快捷键下单板编辑状态背景色");
    for (CZrColorStatic* label : {&m_pendingBuyLabel, &m_longLabel, &m_buyOpenLabel}) label->SetColorText(0, kRed);
    for (CZrColorStatic* label : {&m_pendingSellLabel, &m_shortLabel, &m_sellOpenLabel}) label->SetColorText(0, kGreen);
    for (CZrColorStatic* label : {&m_marginLabel, &m_bidLabel, &m_askLabel, &m_lastLabel})
        label->SetTextBKColor(m_editBackground);
    for (CZrStatic* caption :
         {&m_contractCaption, &m_priceCaption, &m_overPriceCaption, &m_quantityCaption, &m_listCaption, &m_logCaption})
        caption->SetBackColor(m_editBackground);
    m_titleHint.SetBackColor(m_panelBackground);
    m_titleHint.SetTextColor(kWhite);
    for (CZrImageButton2* button : {&m_settingsButton, &m_hideListButton, &m_clearLogButton, &m_hideLogButton})
        ZRUI_InitBtnWithImage2(button, L"系统公共", L"直角按钮", 1);
    ZRUI_InitBtnWithImage2_Ex(&m_menuButton, L"交易", L"交易弹出按钮背景图激活态", 3, 0);
    ZRUI_InitBtnWithImage2_Ex(&m_closeButton, L"交易", L"交易关闭按钮背景图激活态", 3, 0);
    ZRUI_InitBtnWithImage2_Ex(&m_minimiseButton, L"交易", L"交易最小化按钮背景图激活态", 3, 0);
    for (CZrImageButton2* button : {&m_menuButton, &m_closeButton, &m_minimiseButton})
        button->SetBtnBKColor(m_panelBackground);
    ZRUI_InitBtnWithImage2_Ex(&m_attributeButton, L"交易", L"交易系统按钮背景图", 3, 0);
    // The picture follows m_locked, so the lock state must be known before the theme is loaded,
    // and a later change of it needs the picture set again.
    ZRUI_InitBtnWithImage2_Ex(&m_lockButton, L"系统公共", m_locked ? L"锁定按钮" : L"解锁按钮", 3, 0);
    m_lockButton.SetBtnBKColor(m_editBackground);
    m_attributeButton.SetBtnBKColor(m_editBackground);
    m_quantityInput.SetBackColor(kWhite);
    m_priceInput.SetBackColor(kWhite, kWhite);
    m_overPriceInput.SetBackColor(kWhite, RGB(176, 176, 176));
    m_overPriceInput.SetTextColor(RGB(0, 0, 0), kWhite);
    m_tutorialButton.LoadBackImageFile(L"系统公共", L"视频教程", 1);
}

void CDlgShortcutTrade::RefreshTitleButtons()
{
    // The hint may not have a window yet when the buttons are refreshed.
    if (m_titleHint.m_hWnd != nullptr)
        m_titleHint.SetWindowText(L"Ctrl+X开启/关闭键盘下单");
    ZRUI_InitBtnWithImage2_Ex(&m_menuButton, L"交易", L"交易弹出按钮背景图激活态", 3, 0);
    ZRUI_InitBtnWithImage2_Ex(&m_closeButton, L"交易", L"交易关闭按钮背景图激活态", 3, 0);
    // This button swaps its meaning with the panel's state: while the panel is minimised it shows
    // the maximise picture.
    ZRUI_InitBtnWithImage2_Ex(&m_minimiseButton, L"交易",
                              m_minimised ? L"交易最大化按钮背景图激活态" : L"交易最小化按钮背景图激活态", 3, 0);
    for (CZrImageButton2* button : {&m_menuButton, &m_closeButton, &m_minimiseButton})
        button->SetBtnBKColor(m_panelBackground);
    InvalidatePanel();
}

void CDlgShortcutTrade::OpenVideoTutorial()
{
    Handle<ZI::ZRTConfigI> config = Zenro::Kernel::GetZRTConfig();
    if (config.IsEmpty())
        return;
    // Starts empty, so a setting that yields no text ends the call quietly with nothing opened.
    std::wstring link;
    config->GetStringSetting(kTutorialLinkSetting, link, 0);
    if (link.empty())
        return;
    // Only a web address goes to the shell: a path or another scheme in the
    // setting would start a program.
    if (!IsOpenableTutorialLink(link)) {
        // The refused link is logged in full, since the trader sees no message and the log is
        // where the wrong setting can be found.
        ToolsLog(1, L"键盘下单|视频教程链接不是http或https网址，未打开|" + link);
        return;
    }
    ::ShellExecuteW(nullptr, L"open", link.c_str(), nullptr, nullptr, SW_SHOW);
}
