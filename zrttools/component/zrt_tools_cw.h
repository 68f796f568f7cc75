// The content-window provider: the one type "ZRTShortcutTrade".
#pragma once

#include "host/content_window_interfaces.h"

class CZRTToolsCW : public Zenro::Interface::ContentWindowProviderI {
public:
    Zenro::Utility::Handle<Zenro::Interface::ContentWindowI> CreateContentWindow(const std::wstring& type,
                                                                               const Zenro::OptionMap& options) override;
    std::shared_ptr<Zenro::OptionMapList> GetContentWindowTypes() override;
};
