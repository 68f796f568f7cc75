// The content-window provider: the one type "ZRTShortcutTrade".
#pragma once

#include "host/content_window_interfaces.h"

class PanelOwner;

class CZRTToolsCW : public Zenro::Interface::ContentWindowProviderI {
public:
    // Every panel it makes gets this owner, which outlives the provider.
    explicit CZRTToolsCW(PanelOwner& panelOwner) : m_panelOwner(panelOwner) {}

    Zenro::Utility::Handle<Zenro::Interface::ContentWindowI> CreateContentWindow(
        const std::wstring& type, const Zenro::OptionMap& options) override;
    std::shared_ptr<Zenro::OptionMapList> GetContentWindowTypes() override;

private:
    PanelOwner& m_panelOwner;
};
