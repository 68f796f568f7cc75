// The real module in the simulated terminal, started through CreateComponent
// as the terminal starts it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "host/messages.h"
#include "afx/afx.h"
#include "hxctrls/host_access.h"
#include "module_loader.h"
#include "shell_watch.h"
#include "terminal/host.h"
#include "support/scenario_lines.h"
#include "terminal_responder.h"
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
        host = Zenro::Terminal::TerminalHost::Create();
        host->GetJournal().SetStream(&journal);
        responder = std::make_unique<TerminalResponder>(host->GetModel(), true);
        AfxSetModalResponder(responder.get());
        ZRUI_SetHost(host.Get());
        SetShellWatch(&host->GetJournal(), false);
        mainWindow = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"main", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
        host->GetModel().mainWindow = mainWindow;
        module = LoadModule(L"ZRTTools.dll", host.Get());
        ASSERT_TRUE(module.ok()) << std::string(module.error.begin(), module.error.end());
        ASSERT_TRUE(module.component->Start());
        host->Normal().Send(Zenro::Kernel::MSG_MAIN_WINDOW,
                            Json::Value(static_cast<int>(reinterpret_cast<intptr_t>(mainWindow))), nullptr);
        tools = Handle<ZI::ZRTI>(host->Api().GetService(L"Zenro.Platform.Service.ZenroTools", 1));
        instructions = Handle<ZI::InstructSvcI>(host->Api().GetService(L"Zenro.Platform.Service.InstructSvc", 1));
    }
    void TearDown() override
    {
        module.component->Stop();
        tools.Reset();
        instructions.Reset();
        AfxSetModalResponder(nullptr);
        // The host lets go of the module's windows first, while the control
        // library can still reach it, as the terminal shuts down.
        host->Shutdown();
        ZRUI_SetHost(nullptr);
        UnloadModule(module);
        SetShellWatch(nullptr, false);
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

    Handle<Zenro::Terminal::TerminalHost> host;
    std::ostringstream journal;
    std::unique_ptr<TerminalResponder> responder;
    HWND mainWindow = nullptr;
    LoadedModule module;
    Handle<ZI::ZRTI> tools;
    Handle<ZI::InstructSvcI> instructions;
};

}  // namespace ZrtTest
