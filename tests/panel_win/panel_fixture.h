// A real keyboard order panel in the simulated terminal: the panel's template
// comes from ZRTTools.dll, the host is the terminal's, and questions go to a
// scripted responder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "hxctrls/host_access.h"
#include "kernel/current_host.h"
#include "panel/dlg_shortcut_trade.h"
#include "shortcut/cmng_shortcut.h"
#include "terminal/host.h"
#include "support/fake_panel_owner.h"
#include "support/panel_test_api.h"
#include "support/scenario_lines.h"

// Counts what reaches the base's Enter handling, the position refreshes and
// the maximum-open answers, and records the trade items and order records the control library hands
// the panel.
class TestPanel : public CDlgShortcutTrade {
public:
    explicit TestPanel(PanelOwner& owner) : CDlgShortcutTrade(owner) {}
    void OnOK() override { ++oks; }
    bool UpdateTradeItems(HWND window, const Json::Value& account, const Json::Value& reply, const Json::Value& items,
                          bool confirmed) override
    {
        tradeItems.push_back(items);
        return CDlgShortcutTrade::UpdateTradeItems(window, account, reply, items, confirmed);
    }
    void OnOrderRecord(const Json::Value& record) override
    {
        orderRecords.push_back(record);
        CDlgShortcutTrade::OnOrderRecord(record);
    }
    // An order-entry reset refreshes the positions twice: with the quote
    // line, and on their own after it.
    void UpdatePosition() override
    {
        ++positionRefreshes;
        CDlgShortcutTrade::UpdatePosition();
    }
    // Every ask of the maximum-open figures is answered once, here.
    bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& answer) override
    {
        ++maxOpenAnswers;
        return CDlgShortcutTrade::OnQueryMaxOpenCB(request, answer);
    }
    int oks = 0;
    int positionRefreshes = 0;
    int maxOpenAnswers = 0;
    std::vector<Json::Value> tradeItems, orderRecords;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = Zenro::Terminal::TerminalHost::Create();
        host->GetJournal().SetStream(&journal);
        currentHost.emplace(host.Get());
        uiHost.emplace(host.Get());
        modalResponder.emplace(&responder);
        Run("login {\"EAccountID\":{\"67\":\"8\",\"AccountID\":\"F1\"},\"kind\":1}");
        module = ::LoadLibraryW(L"ZRTTools.dll");
        ASSERT_NE(module, nullptr);
        moduleState = std::make_unique<CModuleState>(module);
    }
    void TearDown() override
    {
        if (panel && panel->m_hWnd != nullptr)
            panel->DestroyWindow();
        panel.reset();
        modalResponder.reset();
        uiHost.reset();
        currentHost.reset();
        host->Shutdown();
    }

    // Creates the panel from the module's own template, for its owner as the
    // component makes it.
    void OpenPanel()
    {
        panel = std::make_unique<TestPanel>(owner);
        CModuleStateScope scope(moduleState.get());
        ASSERT_TRUE(panel->Create(IDD_SHORTCUT_TRADE));
    }

    // Runs scenario lines against the terminal's model.
    void Run(const std::string& lines) { ZrtTest::RunScenarioLines(*host, lines); }

    HWND Item(int id) const { return ::GetDlgItem(panel->m_hWnd, id); }
    // The panel's insides.
    CDlgShortcutTradeTestApi Api() { return CDlgShortcutTradeTestApi(*panel); }

    void Pump()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    Zenro::Utility::Handle<Zenro::Terminal::TerminalHost> host;
    std::ostringstream journal;
    CScriptedResponder responder;
    // The host made current for the test's getters and the control library,
    // and the responder; set in SetUp, put back in TearDown.
    std::optional<Zenro::Kernel::ScopedCurrentHost> currentHost;
    std::optional<ScopedUiHost> uiHost;
    std::optional<ScopedModalResponder> modalResponder;
    HMODULE module = nullptr;
    std::unique_ptr<CModuleState> moduleState;
    // The application object's part: the shortcut manager and the mode.
    FakePanelOwner owner;
    std::unique_ptr<TestPanel> panel;
};
