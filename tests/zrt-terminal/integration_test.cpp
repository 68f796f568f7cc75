#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>

#include "integration_fixture.h"
#include "panel_ids.h"
#include "terminal/json_text.h"
#include "terminal/scenario_runner.h"
#include "util/json_read.h"
#include "util/text_codec.h"
#include "window_driver.h"

using Zenro::Utility::GetJsonBool;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::JsonKey;
using Zenro::Utility::Utf8ToWide;
using Zenro::Utility::WideToUtf8;

namespace {

using namespace ZrtTest;

TEST_F(IntegrationTest, StartRegistersWhatTheModuleOffers)
{
    ASSERT_FALSE(tools.IsEmpty());
    Json::Value descriptor(Json::objectValue);
    // The call fills the caller's object: it overwrites the members it knows, here the old
    // ComponentName, and leaves a foreign one such as Other alone.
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
    // No login has run, so the call asks for one through the host and the mode stays off; the
    // absent opening message is the proof.
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    EXPECT_NE(journal.str().find("ZRTIShowLogin"), std::string::npos);
    EXPECT_EQ(journal.str().find("开启键盘下单模式"), std::string::npos);
}

TEST_F(IntegrationTest, ModeOffPassesEverythingAndModeOnTakesHotKeys)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    // The messages built by Key carry no modifiers, so Ctrl is set in the thread's keyboard state
    // and stays held until it is cleared further down.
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
    // The bare digit 1 is bound in OpenMode's configuration, so its passing through shows that the
    // mode is off, not that the key is unknown.
    EXPECT_FALSE(Key(WM_KEYDOWN, '1'));
}

TEST_F(IntegrationTest, ThePanelsCloseButtonSwitchesTheModeOffOnceItsHandlerHasReturned)
{
    OpenMode();
    HWND panel = WindowDriver::FindPanel();
    ASSERT_NE(panel, nullptr);
    ::SendMessageW(::GetDlgItem(panel, IDC_CLOSE_BUTTON), BM_CLICK, 0, 0);
    // The button's handler was on the stack: the close waits for the host's loop.
    EXPECT_EQ(journal.str().find("关闭键盘下单模式"), std::string::npos);
    EXPECT_NE(WindowDriver::FindPanel(), nullptr);
    SetModifiers(true, false);
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_F1));  // the close runs first; then the mode is off
    SetModifiers(false, false);
    EXPECT_NE(journal.str().find("关闭键盘下单模式"), std::string::npos);
    EXPECT_NE(journal.str().find(R"({"ShortcutSwitch":false})"), std::string::npos);
    EXPECT_EQ(WindowDriver::FindPanel(), nullptr);
}

TEST_F(IntegrationTest, HeldKeySendsOneOrderAndTwoPressesSendTwo)
{
    OpenMode();
    // Without a contract the send key only brings a message, so the order counts below depend on
    // this choice.
    HWND panel = SelectInPanel(L"rb2701");
    ASSERT_NE(panel, nullptr);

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
    // Key leaves bit 30 clear, which marks a new press even though no key-up came between, so
    // these two calls take the count from 2 to 4.
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F1));
    Key(WM_KEYUP, VK_F1);
    EXPECT_EQ(Orders(), 4u);
    // Another key's key-up during the hold does not make a repeat a new press.
    Key(WM_KEYDOWN, 'A');
    // Ctrl is still held from above, so this press sends the fifth order; the repeats after it
    // must add none.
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
    // The quantity's edit 11072 is a child of the input 11071, which is itself a child of the
    // panel, hence the two lookups.
    HWND quantity = ::GetDlgItem(::GetDlgItem(panel, 11071), 11072);
    ::SetWindowTextW(quantity, L"1");
    // Unlike a send key, a step acts on each repeat: 1 becomes 2 on the press, then 3 and 4 on the
    // two repeats.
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
    // Two calls have left the mode off, which is when the lock makes the call answer with a
    // message.
    Run("lock on");
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());  // off: the message
    EXPECT_NE(journal.str().find("交易已锁定，请解锁后再使用键盘下单功能！"), std::string::npos);
    Run("lock off");
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    Run("lock on");
    // Only the text added after this point is searched, since the journal already holds both
    // messages from the calls above.
    const size_t before = journal.str().size();
    const Json::Value answer = instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    EXPECT_EQ(journal.str().find("交易已锁定", before), std::string::npos);  // on: silent, the mode stays
    EXPECT_EQ(journal.str().find("关闭键盘下单模式", before), std::string::npos);
    EXPECT_TRUE(GetJsonBool(answer, L"Done", false));
}

TEST_F(IntegrationTest, FunctionKeysInAnEditAreStillLookedUp)
{
    OpenMode();
    // A bare bound digit would be typed into this control; Ctrl+F1 is looked up all the same.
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

// In edit mode the module itself takes what leaves it, whatever the host's own
// pre-translation does with a key the module passes on: the active field's
// key, and Esc in the input also when Esc is a hot key (here cancel all).
TEST_F(IntegrationTest, InEditModeTheActivationKeyAndEscAreTakenByTheModule)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":2,"快捷键":51,"动作":3},{"控制键":0,"快捷键":27,"动作":17}]})");
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    HWND panel = SelectInPanel(L"rb2701");
    ASSERT_NE(panel, nullptr);
    HWND quantity = ::GetDlgItem(::GetDlgItem(panel, 11071), 11072);
    for (bool byEsc : {false, true}) {
        SetModifiers(true, false);
        EXPECT_TRUE(Key(WM_KEYDOWN, '3'));
        Key(WM_KEYUP, '3');
        ASSERT_EQ(::GetFocus(), quantity) << byEsc;
        if (byEsc) {
            SetModifiers(false, false);
            EXPECT_TRUE(Key(WM_KEYDOWN, VK_ESCAPE, quantity));
            Key(WM_KEYUP, VK_ESCAPE, quantity);
        } else {
            EXPECT_TRUE(Key(WM_KEYDOWN, '3', quantity));
            Key(WM_KEYUP, '3', quantity);
        }
        EXPECT_EQ(::GetFocus(), mainWindow) << byEsc;
        EXPECT_FALSE(::IsWindowEnabled(quantity)) << byEsc;  // hot-key mode
    }
    SetModifiers(false, false);
    EXPECT_EQ(journal.str().find("撤单操作终止"), std::string::npos) << "Esc left edit mode and cancelled nothing";
}

TEST_F(IntegrationTest, StopWithoutStartAndGettersAfterTheComponent)
{
    module->component->Stop();  // a second Stop finds everything withdrawn
    EXPECT_TRUE(module->component->Stop());
    // The fixture's tools handle is still held, so an empty result shows that the host no longer
    // offers the service, not that the object is gone.
    EXPECT_TRUE(Handle<ZI::ZRTI>(host->Api().GetService(L"Zenro.Platform.Service.ZenroTools", 1)).IsEmpty());
    // Started again so that StopModules in TearDown meets a started component.
    module->component->Start();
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
    // Active clears the inactive state, and the same call without a State sets it again.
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
        bool keyStateDown;  // the key's own state as the message is handled
    };
    // Stands in for the terminal's message loop: the module sees each message first, and only what
    // it leaves is translated and dispatched. PeekMessageW returns zero once the queue is empty,
    // so the driver gets control back.
    void Pump()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // WM_CHAR lies in the same range, but its wParam is a character and not a key.
            // Recording comes before the module's turn, so keys that the module takes are recorded
            // as well.
            if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && msg.message != WM_CHAR)
                keys.push_back({msg.message, msg.wParam, (msg.lParam & (1 << 30)) != 0,
                                (::GetKeyState(static_cast<int>(msg.wParam)) & 0x8000) != 0});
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
        // All lines are parsed before the first one runs, so a line that cannot be parsed stops
        // the whole text.
        if (!Zenro::Terminal::ParseScenario(lines, "driver", commands, error)) {
            why = Utf8ToWide(error.Text());
            return false;
        }
        // The driver calls Pump to have its messages handled. It is declared before the runner,
        // whose callback holds a reference to it.
        WindowDriver driver(*host, [this] { Pump(); });
        Zenro::Terminal::ScenarioRunner runner(*host, [&driver](const Zenro::Terminal::ScenarioCommand& c,
                                                                std::wstring& e) { return driver.Execute(c, e); });
        for (const auto& command : commands)
            if (!runner.Execute(command, why))
                return false;
        return true;
    }
    void DriveOrFail(const std::string& lines)
    {
        std::wstring why;
        // ASSERT_TRUE returns from this helper only; the calling test is marked as failed but goes
        // on with its next line.
        ASSERT_TRUE(Drive(lines, why)) << WideToUtf8(why);
    }
    // The journal's lines of one event, oldest first.
    std::vector<Json::Value> Lines(const std::string& ev)
    {
        std::vector<Json::Value> lines;
        std::istringstream in(journal.str());
        std::string text;
        // Text that is no JSON is skipped, and a line counts only if its ev is exactly the one
        // asked for.
        while (std::getline(in, text)) {
            Json::Value line;
            std::string error;
            if (Zenro::Terminal::ParseJsonText(text, line, error) && line["ev"].asString() == ev)
                lines.push_back(line);
        }
        return lines;
    }
    Json::Value LastPanel()
    {
        // Reads the newest panel line, so a test runs show first to see the current state.
        const std::vector<Json::Value> panels = Lines("panel");
        return panels.empty() ? Json::Value() : panels.back();
    }
    // The first item of a panel line with that id; null when there is none.
    static Json::Value Item(const Json::Value& panel, int id)
    {
        for (const Json::Value& item : panel["items"])
            if (item["id"].asInt() == id)
                return item;
        return Json::Value();
    }
    // A long position of 3 in rb2701, chosen in the panel, with Shift+F3
    // activating the quantity.
    void OpenOnLongPosition()
    {
        // The figures turn up again in the tests: the bid 3499 as a label's text and the quantity
        // 3 in the position's label. Shift+F3 is the only key bound here, so no hot key sends an
        // order.
        Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
quote rb2701 {"last":3500,"bid":3499,"ask":3501,"preSettle":3480}
position {"code":"rb2701","direction":"0","quantity":3,"price":3480}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":4,"快捷键":114,"动作":3}]})");
        instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
        DriveOrFail("select rb2701");
    }
    // Grows over all Drive calls of a test; a test that counts messages either clears it first or
    // reads it after a single call.
    std::vector<KeyMessage> keys;
};

// Counts the moves and sizes the system starts on a window (its modal loop
// sends WM_ENTERSIZEMOVE first), in front of the window's procedure.
class MoveCount {
public:
    explicit MoveCount(HWND window) : m_window(window)
    {
        s_moves = 0;
        s_next = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    ~MoveCount() { ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_next)); }
    int Moves() const { return s_moves; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_ENTERSIZEMOVE)
            ++s_moves;
        return ::CallWindowProcW(s_next, window, message, wParam, lParam);
    }
    static inline WNDPROC s_next = nullptr;
    static inline int s_moves = 0;
    HWND m_window;
};

// What a trader does a moment after a tap on the panel, from a timer, so that
// it also reaches a modal loop the tap may have started: Ctrl+F1, and then
// Esc, which would end a move loop where a move loop runs.
struct AfterTheTap {
    static inline HWND target = nullptr;
    static inline int ticks = 0;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ++ticks;
        if (ticks == 1) {
            BYTE state[256] = {};
            state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
            ::SetKeyboardState(state);
            ::PostMessageW(target, WM_KEYDOWN, VK_F1, 1);
            ::PostMessageW(target, WM_KEYUP, VK_F1, 0xC0000001);
        } else if (ticks == 2) {
            const BYTE none[256] = {};
            ::SetKeyboardState(const_cast<BYTE*>(none));
            ::PostMessageW(::GetCapture() != nullptr ? ::GetCapture() : target, WM_KEYDOWN, VK_ESCAPE, 1);
        }
    }
};

// A press and its release back to back on the panel's body, as a touchpad's
// tap gives them: the release is in the queue before the press is handled.
// The body drags the panel only while the button is down, so nothing follows
// the pointer afterwards and the next hot key still sends its order.
TEST_F(DriverTest, ATapOnThePanelsBodyStartsNoMoveAndTheHotKeysStillAct)
{
    OpenMode();
    DriveOrFail("select rb2701");
    HWND panel = WindowDriver::FindPanel();
    ASSERT_NE(panel, nullptr);
    // The title strip's left end: the hint there lets clicks through to the panel.
    RECT hint = {};
    ::GetWindowRect(::GetDlgItem(panel, IDC_TITLE_HINT), &hint);
    POINT at = {hint.left + 4, (hint.top + hint.bottom) / 2};
    ::ScreenToClient(panel, &at);
    RECT before = {};
    ::GetWindowRect(panel, &before);
    const size_t orders = Orders();
    MoveCount moves(panel);
    AfterTheTap::target = mainWindow;
    AfterTheTap::ticks = 0;
    ::PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::PostMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, &AfterTheTap::Tick);
    const ULONGLONG deadline = ::GetTickCount64() + 10000;
    while (AfterTheTap::ticks < 2 && ::GetTickCount64() < deadline) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
    ::KillTimer(nullptr, timer);
    Pump();
    SetModifiers(false, false);
    ASSERT_GE(AfterTheTap::ticks, 2) << "the timer never came";
    EXPECT_EQ(moves.Moves(), 0) << "the tap started a move of the panel";
    EXPECT_EQ(Orders(), orders + 1) << "Ctrl+F1 after the tap sent no order";
    RECT after = {};
    ::GetWindowRect(panel, &after);
    EXPECT_TRUE(::EqualRect(&before, &after)) << "the panel moved";
}

TEST_F(DriverTest, HoldRepeatsTheKeyDownAndSendsOnceUntilReleased)
{
    OpenMode();
    std::wstring why;
    ASSERT_TRUE(Drive("select rb2701\nhold Ctrl+F1 5", why)) << WideToUtf8(why);
    EXPECT_EQ(Orders(), 1u);
    std::vector<KeyMessage> f1;
    // Ctrl has key messages of its own, so only those of F1 are kept: one press, five repeats and
    // one key-up make the 7 expected below.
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
    // One check against npos is enough: npos is the largest value, so once release is found, the
    // two comparisons below can hold only if order and hold were found too.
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

// Accepts a hash sign and six upper-case hex digits: #FF0000 passes, #ff0000 does not because f is
// not in the set, and #FFF fails on its length.
bool IsColourText(const std::string& text)
{
    return text.size() == 7 && text[0] == '#' && text.find_first_not_of("0123456789ABCDEF", 1) == std::string::npos;
}

TEST_F(DriverTest, ShowSeesInnerEditsSectionsColourLabelsAndTheIndicator)
{
    OpenOnLongPosition();
    DriveOrFail("click 17016\nshow");  // hides the shortcut list
    Json::Value panel = LastPanel();
    EXPECT_TRUE(panel["visible"].asBool());
    EXPECT_EQ(panel["indicator"], "hotkey");
    // Each edit stands right after its input, with the input's text.
    const Json::Value& items = panel["items"];
    // Two inputs share the id 17221, one before edit 17222 and one before 17223. Item finds only
    // the first of an id, so the pairs are located from the edit's side.
    const struct {
        int input, edit;
    } kInputs[] = {{17221, 17222}, {17221, 17223}, {11071, 11072}};
    for (const auto& c : kInputs) {
        // Starting at 1 keeps items[at - 1] valid, and the ASSERT_LT below stops the test before a
        // missing edit is indexed.
        Json::ArrayIndex at = 1;
        while (at < items.size() && items[at]["id"].asInt() != c.edit) ++at;
        ASSERT_LT(at, items.size()) << c.edit;
        EXPECT_EQ(items[at - 1]["id"].asInt(), c.input) << c.edit;
        EXPECT_EQ(items[at]["text"], items[at - 1]["text"]) << c.edit;
        EXPECT_TRUE(items[at]["visible"].asBool()) << c.edit;
        EXPECT_FALSE(items[at]["enabled"].asBool()) << c.edit;  // hot-key mode
    }
    EXPECT_FALSE(Item(panel, 11120)["visible"].asBool());
    EXPECT_TRUE(Item(panel, 11121)["visible"].asBool());
    EXPECT_FALSE(Item(panel, 11149)["visible"].asBool());  // the indicator is drawn, not shown

    for (int id : {9038, 9041, 9042, 9026, 9027, 9028, 9029, 9019, 9021, 9037}) {
        const Json::Value parts = Item(panel, id)["parts"];
        ASSERT_EQ(parts.size(), 2u) << id;
        for (const Json::Value& part : parts) {
            EXPECT_TRUE(part["text"].isString()) << id;
            EXPECT_TRUE(IsColourText(part["colour"].asString())) << id << " " << part["colour"].asString();
        }
    }
    EXPECT_EQ(Item(panel, 9038)["parts"][1]["text"], "3499");
    EXPECT_EQ(Item(panel, 9019)["parts"][0]["text"], "持买 3");
    EXPECT_FALSE(Item(panel, 9118).isMember("parts"));  // a plain label

    DriveOrFail("key Shift+F3\nshow");  // activates the quantity: edit mode
    // Assigning to panel ends the life of the value that items refers to, so items must not be
    // used from here on.
    panel = LastPanel();
    EXPECT_EQ(panel["indicator"], "edit");
    EXPECT_EQ(panel["editMode"], 1);
    EXPECT_EQ(panel["focus"], 11072);
    EXPECT_TRUE(Item(panel, 11072)["enabled"].asBool());

    DriveOrFail("click 11044\nshow");  // minimised to its bar: no indicator to read
    EXPECT_EQ(LastPanel()["indicator"], "unknown");
}

TEST_F(DriverTest, FocusGoesToAnEnabledItemOrTheMainWindow)
{
    OpenOnLongPosition();
    const struct {
        const char* line;
        const wchar_t* why;
    } kRefused[] = {
        {"focus 17222", L"focus: control 17222 is disabled"},  // hot-key mode: the inputs are disabled
        {"focus 4242", L"focus: the panel has no control 4242"},
    };
    for (const auto& c : kRefused) {
        std::wstring why;
        EXPECT_FALSE(Drive(c.line, why)) << c.line;
        EXPECT_EQ(why, c.why) << c.line;
    }
    // The inputs, disabled until now, accept the focus once Shift+F3 has switched to edit mode.
    DriveOrFail("key Shift+F3");  // edit mode
    for (const char* id : {"17222", "17223", "11072"}) {
        DriveOrFail(std::string("focus ") + id + "\nshow");
        // The journal holds the focus as a number; asString turns it into text so that it compares
        // with the id from the scenario line.
        EXPECT_EQ(LastPanel()["focus"].asString(), id);
    }
    DriveOrFail("focus main");
    EXPECT_EQ(::GetFocus(), mainWindow);
}

TEST_F(DriverTest, DoubleClickOnAFigureCopiesItIntoTheQuantity)
{
    OpenOnLongPosition();
    // Label 9019 reads 持买 3 for this position, and the double click puts the 3 into the quantity's
    // edit 11072.
    DriveOrFail("dblclick 9019\nshow");
    EXPECT_EQ(Item(LastPanel(), 11072)["text"], "3");
    const struct {
        const char* line;
        const wchar_t* why;
    } kRefused[] = {
        {"dblclick 9038", L"dblclick: control 9038 is no static that notifies"},
        {"dblclick 11043", L"dblclick: control 11043 is no static that notifies"},
        {"dblclick 4242", L"dblclick: the panel has no control 4242"},
    };
    for (const auto& c : kRefused) {
        std::wstring why;
        EXPECT_FALSE(Drive(c.line, why)) << c.line;
        EXPECT_EQ(why, c.why) << c.line;
    }
}

TEST_F(DriverTest, SendReachesThePanelAsAnotherWindowsMessage)
{
    OpenOnLongPosition();
    DriveOrFail("send 10000856 {}\nsend 10000014 \"x\"\nshow");
    const std::string log = journal.str();
    const size_t asked = log.find(R"({"ev":"broadcast","data":{},"id":10000856})");
    ASSERT_NE(asked, std::string::npos) << log;
    // Searching from asked onwards shows that this broadcast follows the request and is not an
    // earlier one of the same kind.
    EXPECT_NE(log.find(R"({"ev":"broadcast","data":{"State":"Show"},"id":10000011})", asked), std::string::npos) << log;
    // A main window of the wrong type is no failure, and the panel still answers.
    EXPECT_EQ(log.find(R"("routine":"host")"), std::string::npos);
    EXPECT_TRUE(LastPanel()["open"].asBool());
}

TEST_F(DriverTest, AnswersChooseMenuItemsByTheirIds)
{
    OpenOnLongPosition();
    // Item 2 of the order attribute menu is arbitrage; the menu shows it
    // checked the next time. 32771 of the system menu toggles the shortcut list.
    DriveOrFail("answer 2\nclick 17014\nclick 17014\nanswer 32771\nclick 11043\nshow");
    // An answer serves one menu: the first click on 17014 takes 2, the second finds none left and
    // is journalled as unanswered, and 32771 goes to the menu of 11043.
    const std::vector<Json::Value> menus = Lines("menu");
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0]["answer"], 2);
    bool arbitrageChecked = false;
    // isObject is asked first because JsonCpp does not allow a string or a number to be indexed by
    // name.
    for (const Json::Value& item : menus[1]["items"])
        if (item.isObject() && item["id"].asInt() == 2)
            arbitrageChecked = item["checked"].asBool();
    EXPECT_TRUE(arbitrageChecked) << Zenro::Terminal::CompactJson(menus[1]);
    EXPECT_TRUE(menus[1]["unanswered"].asBool());
    EXPECT_EQ(menus[2]["answer"], 32771);
    EXPECT_FALSE(Item(LastPanel(), 11120)["visible"].asBool());
}

TEST_F(DriverTest, AModifierAloneGoesDownAndUpWithItsOwnState)
{
    OpenOnLongPosition();
    // Drops whatever was recorded while the panel was opened, so the indexes below start at the
    // first key line.
    keys.clear();
    DriveOrFail("key Ctrl\nkey Alt\nkey Shift\nhold Ctrl 2");
    // wasDown is bit 30 of lParam, clear on a first press and set on repeats and key-ups. Alt
    // alone comes as the system key messages. The three single keys give 6 messages, and the hold
    // gives a press, 2 repeats and a key-up, 10 in all.
    const struct {
        UINT message;
        WPARAM key;
        bool wasDown, keyStateDown;
    } kExpected[] = {
        {WM_KEYDOWN, VK_CONTROL, false, true}, {WM_KEYUP, VK_CONTROL, true, false},
        {WM_SYSKEYDOWN, VK_MENU, false, true}, {WM_SYSKEYUP, VK_MENU, true, false},
        {WM_KEYDOWN, VK_SHIFT, false, true},   {WM_KEYUP, VK_SHIFT, true, false},
        {WM_KEYDOWN, VK_CONTROL, false, true}, {WM_KEYDOWN, VK_CONTROL, true, true},
        {WM_KEYDOWN, VK_CONTROL, true, true},  {WM_KEYUP, VK_CONTROL, true, false},
    };
    // Asserted before the loop, which would index past the end of kExpected if more messages had
    // been recorded.
    ASSERT_EQ(keys.size(), std::size(kExpected));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].message, kExpected[i].message) << i;
        EXPECT_EQ(keys[i].key, kExpected[i].key) << i;
        EXPECT_EQ(keys[i].wasDown, kExpected[i].wasDown) << i;
        EXPECT_EQ(keys[i].keyStateDown, kExpected[i].keyStateDown) << i;
    }
}

}  // namespace
