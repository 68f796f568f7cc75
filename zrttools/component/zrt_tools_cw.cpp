/*
 * Makes a new panel window when asked for the type name it lists, and returns an empty handle for
 * any other name.
 */
#include "component/zrt_tools_cw.h"

#include "component/cw_dlg_shortcut_trade.h"

Zenro::Utility::Handle<Zenro::Interface::ContentWindowI> CZRTToolsCW::CreateContentWindow(const std::wstring& type,
                                                                                          const Zenro::OptionMap&)
{
    if (type != L"ZRTShortcutTrade")
        return Zenro::Utility::Handle<Zenro::Interface::ContentWindowI>();
    // Each call makes another panel; OpenKeyboardOrderMode keeps to one by asking only while its
    // handle is empty.
    return Zenro::Utility::Handle<Zenro::Interface::ContentWindowI>(
        static_cast<Zenro::Interface::ContentWindowI*>(new CWDlgShortcutTrade(m_panelOwner)));
}

std::shared_ptr<Zenro::OptionMapList> CZRTToolsCW::GetContentWindowTypes()
{
    return std::make_shared<Zenro::OptionMapList>(Zenro::OptionMapList{
        {{L"Type", L"ZRTShortcutTrade"}, {L"Name", L"键盘下单"}, {L"Public", L"true"}, {L"MenuName", L"键盘下单"}}});
}
