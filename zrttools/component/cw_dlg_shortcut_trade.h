// The panel as a content window of the host.
#pragma once

#include <memory>

#include "host/content_window_interfaces.h"
#include "kernel/content_window.h"

class CDlgShortcutTrade;
class PanelOwner;

class CWDlgShortcutTrade : public Zenro::Kernel::ContentWindow, public virtual Zenro::Interface::StockCommunicatorI {
public:
    // The panel is made for this owner, which outlives it.
    explicit CWDlgShortcutTrade(PanelOwner& owner);
    ~CWDlgShortcutTrade() override;

    void Create(HWND parent) override;
    void Refresh() override;
    void Show(bool show) override;
    void Move(int x, int y, int width, int height) override;
    int PreTranslate(MSG* msg, int flag) override;
    HWND GetHwnd() override;
    void Close(const Zenro::OptionMap& options) override;
    std::shared_ptr<Zenro::OptionMapList> AdjustList(int32_t a, int32_t b, int32_t c, int32_t d,
                                                     const Zenro::OptionMapList& list) override;
    int Extension32(int, int) override { return 0; }

    bool OnStockChanged(const Zenro::STKPTR& stock, void* unused, const Json::Value& options) override;

private:
    bool HasWindow() const;
    // Owned; null when it could not be made (then there is no window either).
    std::unique_ptr<CDlgShortcutTrade> m_dialog;
};
