// The real module in the simulated terminal, started through CreateComponent
// as the terminal starts it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "afx/afx.h"
#include "host/host_messages.h"
#include "module_loader.h"
#include "terminal/host.h"
#include "support/scenario_lines.h"
#include "terminal_responder.h"
#include "terminal_session.h"
#include "window_driver.h"
#include "util/json_read.h"

namespace ZrtTest {

namespace ZI = Zenro::Interface;
using Zenro::Utility::Handle;

// The real module in the simulated terminal, driven by the messages a host's
// loop hands to the tools service.
class IntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TerminalSession::Options options;
        options.journal = &journal;
        session = std::make_unique<TerminalSession>(options);
        host = session->HostHandle();
        responder = &session->Responder();
        mainWindow = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"main", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
        std::wstring error;
        ASSERT_TRUE(session->AddModule(L"ZRTTools.dll", error)) << std::string(error.begin(), error.end());
        module = &session->Modules().front();
        session->SetMainWindow(mainWindow);
        tools = Handle<ZI::ZRTI>(host->Api().GetService(L"Zenro.Platform.Service.ZenroTools", 1));
        instructions = Handle<ZI::InstructSvcI>(host->Api().GetService(L"Zenro.Platform.Service.InstructSvc", 1));
    }
    void TearDown() override
    {
        if (session)
            session->StopModules();
        tools.Reset();
        instructions.Reset();
        host.Reset();
        session.reset();
        ::DestroyWindow(mainWindow);
        SetModifiers(false, false);
    }
    void Run(const std::string& lines) { ZrtTest::RunScenarioLines(*host, lines); }
    static void SetModifiers(bool ctrl, bool alt)
    {
        BYTE state[256] = {};
        state[VK_CONTROL] = state[VK_LCONTROL] = ctrl ? 0x80 : 0;
        state[VK_MENU] = state[VK_LMENU] = alt ? 0x80 : 0;
        ::SetKeyboardState(state);
    }
    BOOL Key(UINT message, WPARAM vk, HWND target = nullptr)
    {
        MSG msg = {target != nullptr ? target : mainWindow, message, vk, 1, 0, {0, 0}};
        return tools->PreTranslateMessage(&msg);
    }
    // An auto-repeated key-down: bit 30 says the key was already down.
    BOOL Repeat(WPARAM vk)
    {
        MSG msg = {mainWindow, WM_KEYDOWN, vk, 0x40000001, 0, {0, 0}};
        return tools->PreTranslateMessage(&msg);
    }
    void OpenMode()
    {
        Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":2,"快捷键":112,"动作":16,"买卖":48,"开平":48},{"控制键":0,"快捷键":49,"动作":6}]})");
        instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    }
    size_t Orders() { return host->GetModel().exchange.Orders().size(); }
    // Chooses the contract in the open panel, as the selector's list would,
    // and gives the focus back to the terminal's window; the panel, or null.
    HWND SelectInPanel(const wchar_t* code)
    {
        HWND panel = WindowDriver::FindPanel();
        if (panel == nullptr)
            return nullptr;
        HWND selector = ::GetDlgItem(panel, 9007);
        ::SetWindowTextW(selector, code);
        ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(9007, CBN_SELCHANGE), reinterpret_cast<LPARAM>(selector));
        ::SetFocus(mainWindow);
        return panel;
    }

    std::ostringstream journal;
    std::unique_ptr<TerminalSession> session;
    Handle<Zenro::Terminal::TerminalHost> host;
    TerminalResponder* responder = nullptr;
    HWND mainWindow = nullptr;
    const LoadedModule* module = nullptr;
    Handle<ZI::ZRTI> tools;
    Handle<ZI::InstructSvcI> instructions;
};

}  // namespace ZrtTest
