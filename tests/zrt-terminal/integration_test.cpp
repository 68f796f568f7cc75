#include <windows.h>

#include <gtest/gtest.h>

#include "integration_fixture.h"
#include "terminal/scenario_runner.h"
#include "util/json_read.h"
#include "util/text_codec.h"
#include "window_driver.h"

namespace {

using namespace ZrtTest;

TEST_F(IntegrationTest, StartRegistersWhatTheModuleOffers)
{
    ASSERT_FALSE(tools.IsEmpty());
    Json::Value descriptor(Json::objectValue);
    descriptor["Other"] = 1;
    descriptor[JsonKey(L"ComponentName")] = "old";
    tools->GetComponentInfo(descriptor);
    EXPECT_EQ(GetJsonString(descriptor, L"ComponentName", L""), L"交易工具模块");
    EXPECT_EQ(GetJsonString(descriptor, L"ComponentID", L""), L"7");
    EXPECT_EQ(GetJsonInt(descriptor, L"ComponentCreateDate", 0), 20170804);
    EXPECT_EQ(GetJsonString(descriptor, L"ComponentVersion", L""), L"B001");
    EXPECT_EQ(descriptor["Other"].asInt(), 1);
    Handle<ZI::ServiceInterfaceI> service(tools);
    EXPECT_EQ(service->GetFullName(), L"Zenro.Platform.Service.ZenroTools.1");
    EXPECT_EQ(tools->OnHostRequest(nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_TRUE(instructions->Execute(L"QuickMouse", Json::Value(), Json::Value()).isNull());
}

TEST_F(IntegrationTest, OpeningWithoutAccountAsksTheHostToLogIn)
{
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    EXPECT_NE(journal.str().find("ZRTIShowLogin"), std::string::npos);
    EXPECT_EQ(journal.str().find("开启键盘下单模式"), std::string::npos);
}

TEST_F(IntegrationTest, ModeOffPassesEverythingAndModeOnTakesHotKeys)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    SetModifiers(true, false);
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_F1));  // the mode is off
    OpenMode();
    EXPECT_NE(journal.str().find(R"({"ShortcutSwitch":true})"), std::string::npos);
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_CONTROL));  // a modifier alone
    EXPECT_FALSE(Key(WM_KEYDOWN, 'X'));         // Ctrl+X is the host's
    // No contract yet: the send key is taken with a message.
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F1));
    Key(WM_KEYUP, VK_F1);
    SetModifiers(false, false);
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());  // switches the mode off
    EXPECT_NE(journal.str().find("关闭键盘下单模式"), std::string::npos);
    EXPECT_FALSE(Key(WM_KEYDOWN, '1'));
}

TEST_F(IntegrationTest, HeldKeySendsOneOrderAndTwoPressesSendTwo)
{
    OpenMode();
    HWND panel = nullptr;
    EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM found) -> BOOL {
            if (::GetDlgItem(hwnd, 11121) != nullptr) {
                *reinterpret_cast<HWND*>(found) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&panel));
    ASSERT_NE(panel, nullptr);
    HWND selector = ::GetDlgItem(panel, 9007);
    ::SetWindowTextW(selector, L"rb2701");
    ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(9007, CBN_SELCHANGE), reinterpret_cast<LPARAM>(selector));
    ::SetFocus(mainWindow);

    SetModifiers(true, false);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F1));
    EXPECT_TRUE(Repeat(VK_F1));  // the auto-repeat of the held key is taken and sends nothing
    EXPECT_EQ(Orders(), 1u);
    Key(WM_KEYUP, VK_F1);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F1));
    Key(WM_KEYUP, VK_F1);
    EXPECT_EQ(Orders(), 2u);
    // A key-up that another loop took (a confirmation box's) never arrives: the
    // next new press still sends.
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F1));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F1));
    Key(WM_KEYUP, VK_F1);
    EXPECT_EQ(Orders(), 4u);
    // Another key's key-up during the hold does not make a repeat a new press.
    Key(WM_KEYDOWN, 'A');
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F1));
    Repeat(VK_F1);
    Key(WM_KEYUP, 'A');
    Repeat(VK_F1);
    EXPECT_EQ(Orders(), 5u);
    // Nor does letting Ctrl go: the repeats are not the bare key's presses.
    SetModifiers(false, false);
    Repeat(VK_F1);
    Key(WM_KEYUP, VK_F1);
    EXPECT_EQ(Orders(), 5u);

    // A digit typed into an edit control types; with Ctrl it is looked up.
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, mainWindow, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    ::SetFocus(edit);
    EXPECT_FALSE(Key(WM_KEYDOWN, '1', edit));
    ::SetFocus(mainWindow);
    EXPECT_TRUE(Key(WM_KEYDOWN, '1'));  // action 6 on the bare digit
    Key(WM_KEYUP, '1');
    ::DestroyWindow(edit);

    // A quantity step goes on while its key is held.
    Run(R"(config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":0,"快捷键":118,"动作":7,"增减下单数量":1}]})");
    HWND quantity = ::GetDlgItem(::GetDlgItem(panel, 11071), 11072);
    ::SetWindowTextW(quantity, L"1");
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F7));
    EXPECT_TRUE(Repeat(VK_F7));
    EXPECT_TRUE(Repeat(VK_F7));
    Key(WM_KEYUP, VK_F7);
    wchar_t text[16] = {};
    ::GetWindowTextW(quantity, text, 16);
    EXPECT_STREQ(text, L"4");
}

}  // namespace

namespace {

TEST_F(IntegrationTest, OpenShortcutTradeTogglesAndLockSpeaksOnlyWhileOff)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    const std::string log = journal.str();
    EXPECT_LT(log.find("开启键盘下单模式"), log.find("关闭键盘下单模式"));
    Run("lock on");
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());  // off: the message
    EXPECT_NE(journal.str().find("交易已锁定，请解锁后再使用键盘下单功能！"), std::string::npos);
    Run("lock off");
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    Run("lock on");
    const size_t before = journal.str().size();
    const Json::Value answer = instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    EXPECT_EQ(journal.str().find("交易已锁定", before), std::string::npos);  // on: silent, the mode stays
    EXPECT_EQ(journal.str().find("关闭键盘下单模式", before), std::string::npos);
    EXPECT_TRUE(GetJsonBool(answer, L"Done", false));
}

TEST_F(IntegrationTest, FunctionKeysInAnEditAreStillLookedUp)
{
    OpenMode();
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, mainWindow, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    ::SetFocus(edit);
    SetModifiers(true, false);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F1, edit));  // Ctrl+F1 from an edit: a hot key (no contract: the message)
    Key(WM_KEYUP, VK_F1, edit);
    SetModifiers(false, false);
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_F5, edit));  // no hot key: the panel's pre-translation passes it
    ::DestroyWindow(edit);
}

TEST_F(IntegrationTest, StopWithoutStartAndGettersAfterTheComponent)
{
    module.component->Stop();  // a second Stop finds everything withdrawn
    EXPECT_TRUE(module.component->Stop());
    EXPECT_TRUE(Handle<ZI::ZRTI>(host->Api().GetService(L"Zenro.Platform.Service.ZenroTools", 1)).IsEmpty());
    module.component->Start();
}

}  // namespace

namespace {

TEST_F(IntegrationTest, ContentWindowsOfTheProvider)
{
    Handle<ZI::ContentWindowSvcI> windows(host->Api().GetService(Zenro::ServiceName::kContentWindow, 1));
    ASSERT_FALSE(windows.IsEmpty());
    EXPECT_TRUE(windows->CreateContentWindow(L"zrtshortcuttrade", {}).IsEmpty());  // the type is case-sensitive
    Handle<ZI::ContentWindowI> first = windows->CreateContentWindow(L"ZRTShortcutTrade", {});
    Handle<ZI::ContentWindowI> second = windows->CreateContentWindow(L"ZRTShortcutTrade", {});
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_NE(first->GetId(), second->GetId());
    EXPECT_EQ(first->GetId().size(), 36u);
    EXPECT_TRUE(first->IsType(L"ZRTShortcutTrade"));
    EXPECT_NE(first->GetHwnd(), nullptr);
    first->Invoke(L"UpdateState", {{L"State", L"Active"}});
    EXPECT_FALSE(first->IsInactive());
    first->Invoke(L"UpdateState", {});
    EXPECT_TRUE(first->IsInactive());
    first->Show(false);
    EXPECT_FALSE(first->IsShown());
    EXPECT_NE(journal.str().find(R"("Opt":"HideFrameCW")"), std::string::npos);
    EXPECT_EQ(first->EmptyStock().market, -1);
    auto list = first->AdjustList(0, 0, 0, 0, {{{L"a", L"b"}}});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 1u);
}

}  // namespace

namespace {

using namespace ZrtTest;

// The window driver's keys as the terminal's loop hands them over, each key
// message recorded first.
class DriverTest : public IntegrationTest {
protected:
    struct KeyMessage {
        UINT message;
        WPARAM key;
        bool wasDown;
    };
    void Pump()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && msg.message != WM_CHAR)
                keys.push_back({msg.message, msg.wParam, (msg.lParam & (1 << 30)) != 0});
            if (!tools->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
    }
    // false with the runner's reason for the first line that fails.
    bool Drive(const std::string& lines, std::wstring& why)
    {
        std::vector<Zenro::Terminal::ScenarioCommand> commands;
        Zenro::Terminal::ScenarioError error;
        if (!Zenro::Terminal::ParseScenario(lines, "driver", commands, error)) {
            why = Utf8ToWide(error.Text());
            return false;
        }
        WindowDriver driver(*host, [this] { Pump(); });
        Zenro::Terminal::ScenarioRunner runner(*host, [&driver](const Zenro::Terminal::ScenarioCommand& c,
                                                                std::wstring& e) { return driver.Execute(c, e); });
        for (const auto& command : commands)
            if (!runner.Execute(command, why))
                return false;
        return true;
    }
    std::vector<KeyMessage> keys;
};

TEST_F(DriverTest, HoldRepeatsTheKeyDownAndSendsOnceUntilReleased)
{
    OpenMode();
    std::wstring why;
    ASSERT_TRUE(Drive("select rb2701\nhold Ctrl+F1 5", why)) << WideToUtf8(why);
    EXPECT_EQ(Orders(), 1u);
    std::vector<KeyMessage> f1;
    for (const KeyMessage& k : keys)
        if (k.key == VK_F1)
            f1.push_back(k);
    ASSERT_EQ(f1.size(), 7u);
    EXPECT_EQ(f1.front().message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_FALSE(f1.front().wasDown);
    for (size_t i = 1; i < 6; ++i) {
        EXPECT_EQ(f1[i].message, static_cast<UINT>(WM_KEYDOWN)) << i;
        EXPECT_TRUE(f1[i].wasDown) << i;
    }
    EXPECT_EQ(f1.back().message, static_cast<UINT>(WM_KEYUP));
    // The journal brackets what the hold caused; the modifiers are let go.
    const std::string log = journal.str();
    const size_t hold = log.find(R"({"ev":"hold","key":"Ctrl+F1","repeats":5})");
    const size_t order = log.find(R"({"ev":"order")");
    const size_t release = log.find(R"({"ev":"release","key":"Ctrl+F1"})");
    ASSERT_NE(release, std::string::npos);
    EXPECT_LT(hold, order);
    EXPECT_LT(order, release);
    EXPECT_EQ(::GetKeyState(VK_CONTROL) & 0x8000, 0);

    ASSERT_TRUE(Drive("hold Ctrl+F1 0\nkey Ctrl+F1", why)) << WideToUtf8(why);
    EXPECT_EQ(Orders(), 3u);  // a hold without repeats is a press

    EXPECT_FALSE(Drive("hold Ctrl+F1 1001", why));
    EXPECT_EQ(why, L"hold: from 0 to 1000 repeated key-downs");
    EXPECT_FALSE(Drive("hold Ctrl+Q9 1", why));
    EXPECT_EQ(why, L"hold: unknown key name Ctrl+Q9");
}

}  // namespace
