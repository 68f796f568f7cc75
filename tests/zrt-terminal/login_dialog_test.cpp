// The login dialog as a person fills it in: what it offers, what it hands
// over on 登录, and a refusal said over it while it stays open.
#include "login_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "login_dialog_ids.h"
#include "terminal/host.h"
#include "util/text_codec.h"

using Zenro::Utility::WideToUtf8;

namespace {

namespace ZT = Zenro::Terminal;

// A timer callback carries no user data, so it finds its steps through globals. The steps capture
// a test's locals by reference, so a test must set them anew before it starts a timer.
std::function<void(HWND)> g_steps;
std::function<void(HWND)> g_boxSteps;
HWND g_dialog = nullptr;

// A modal dialog holds the test's own call until it ends, so a thread timer, delivered by the
// dialog's loop, does the typing. It is killed first because it would otherwise fire again every
// 10 ms, also inside a nested message box.
void CALLBACK RunSteps(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    g_dialog = ::FindWindowW(nullptr, L"登录");
    ASSERT_NE(g_dialog, nullptr);
    g_steps(g_dialog);
}

// Runs inside the message box's own loop: the box, captioned 登录 as well, is
// the window the dialog owns.
void CALLBACK RunBoxSteps(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    // Stays null when no window owned by the dialog is found. The steps are called even then, so
    // they must check it.
    HWND box = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            if (::GetWindow(window, GW_OWNER) != g_dialog)
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    g_boxSteps(box);
    // Whatever was found, the box must not stay and hold the test.
    if (box != nullptr && ::IsWindow(box))
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// Sent, not posted: the call returns after the window has handled the click. For OK on the login
// dialog that includes the whole life of a message box it raises.
void Click(HWND window, int id)
{
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

std::wstring Text(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

// Takes the direct children in z-order, buttons included, so callers search for a text and do not
// rely on its place.
std::vector<std::wstring> ChildTexts(HWND window)
{
    std::vector<std::wstring> texts;
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        texts.push_back(Text(child));
    return texts;
}

TEST(LoginDialog, OffersTheFormAndHandsOverWhatIsTyped)
{
    // Offered and typed differ in all three fields, and the kinds go from 1 to 0 and from 0 to 1,
    // so a dialog that handed back what it was given would fail.
    const struct {
        ZT::LoginForm offered;
        int kindShown;  // the box's item: 0 证券, 1 期货
        ZT::LoginForm typed;
    } kCases[] = {
        {{L"F1", 1, L"1000000"}, 1, {L"S7", 0, L"5000"}},
        {{L"S2", 0, L"10"}, 0, {L"F3", 1, L"20.5"}},
    };
    for (const auto& c : kCases) {
        ZT::Journal journal;
        // Goes in as the offer and comes out as what was typed, hence a copy of the const case.
        ZT::LoginForm form = c.offered;
        std::wstring account, funds, kindText;
        // No item has this index, so steps that never ran cannot pass for 证券, which is 0.
        LRESULT kind = -1;
        std::vector<ZT::LoginForm> handed;
        g_steps = [&](HWND dialog) {
            account = Text(::GetDlgItem(dialog, IDC_LOGIN_ACCOUNT));
            funds = Text(::GetDlgItem(dialog, IDC_LOGIN_FUNDS));
            kind = ::SendDlgItemMessageW(dialog, IDC_LOGIN_KIND, CB_GETCURSEL, 0, 0);
            ::SetDlgItemTextW(dialog, IDC_LOGIN_ACCOUNT, c.typed.account.c_str());
            ::SetDlgItemTextW(dialog, IDC_LOGIN_FUNDS, c.typed.funds.c_str());
            ::SendDlgItemMessageW(dialog, IDC_LOGIN_KIND, CB_SETCURSEL, static_cast<WPARAM>(c.typed.kind), 0);
            kindText = Text(::GetDlgItem(dialog, IDC_LOGIN_KIND));
            Click(dialog, IDOK);
        };
        ::SetTimer(nullptr, 0, 10, RunSteps);
        const bool loggedIn = RunLoginDialog(nullptr, journal, form, [&](const ZT::LoginForm& f) {
            handed.push_back(f);
            // An empty string accepts the login and lets the dialog end with true; any other text
            // is a refusal, as the next test uses it.
            return std::wstring();
        });
        const std::string name = WideToUtf8(c.offered.account);
        EXPECT_EQ(account, c.offered.account) << name;
        EXPECT_EQ(funds, c.offered.funds) << name;
        EXPECT_EQ(kind, c.kindShown) << name;
        EXPECT_EQ(kindText, c.typed.kind == 0 ? L"证券" : L"期货") << name;
        EXPECT_TRUE(loggedIn) << name;
        ASSERT_EQ(handed.size(), 1u) << name;
        // What was typed must arrive twice: in the callback and in the caller's own form.
        for (const ZT::LoginForm* f : {&handed[0], &form}) {
            EXPECT_EQ(f->account, c.typed.account) << name;
            EXPECT_EQ(f->kind, c.typed.kind) << name;
            EXPECT_EQ(f->funds, c.typed.funds) << name;
        }
    }
}

TEST(LoginDialog, ARefusalIsSaidAndTheDialogStaysForAnotherTry)
{
    ZT::Journal journal;
    ZT::LoginForm form;
    std::wstring boxCaption;
    std::vector<std::wstring> boxTexts;
    bool openAfterTheRefusal = false;
    // Owner for the dialog, never shown. A modal dialog disables its owner while it runs, which
    // gives the steps a way to see whether the dialog has ended.
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_boxSteps = [&](HWND box) {
        ASSERT_NE(box, nullptr);
        boxCaption = Text(box);
        boxTexts = ChildTexts(box);
        Click(box, IDOK);
    };
    g_steps = [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_LOGIN_FUNDS, L"abc");
        ::SetTimer(nullptr, 0, 10, RunBoxSteps);
        // The box's timer has to be running before this click, because the call does not return
        // until the box is answered, and the box's own loop delivers RunBoxSteps.
        Click(dialog, IDOK);
        // An ended dialog gives its owner back at once.
        openAfterTheRefusal = ::IsWindow(dialog) && !::IsWindowEnabled(owner);
        ::SetDlgItemTextW(dialog, IDC_LOGIN_FUNDS, L"300");
        Click(dialog, IDOK);
    };
    ::SetTimer(nullptr, 0, 10, RunSteps);
    int tries = 0;
    const bool loggedIn = RunLoginDialog(owner, journal, form, [&](const ZT::LoginForm& f) {
        ++tries;
        return f.funds == L"300" ? std::wstring() : std::wstring(L"资金应为数字");
    });
    ::DestroyWindow(owner);
    EXPECT_EQ(boxCaption, L"登录");
    EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), L"资金应为数字"), boxTexts.end());
    EXPECT_TRUE(openAfterTheRefusal);
    EXPECT_EQ(tries, 2);
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(form.funds, L"300");
}

// An account that lost more than its funds: the dialog offers its balance
// below 0, and Enter on it logs the account in; another figure below 0 is
// refused over the open dialog.
TEST(LoginDialog, AnAccountBelowZeroLogsInWithTheBalanceOffered)
{
    Zenro::Utility::Handle<ZT::TerminalHost> host = ZT::TerminalHost::Create();
    ZT::Model& model = host->GetModel();
    const Json::Value f1 = [] {
        Json::Value id(Json::objectValue);
        id["67"] = "8";
        id["AccountID"] = "F1";
        return id;
    }();
    Json::Value login(Json::objectValue);
    login["EAccountID"] = f1;
    login["funds"] = 5000;
    std::wstring error;
    ASSERT_TRUE(model.exchange.Login(login, error));
    // Written straight into the account, in place of losses from trading. The logout that follows
    // leaves the form to be filled from an account that is no longer logged in.
    model.exchange.FindAnyAccount(f1)->balance = -10020;
    model.exchange.Logout(Json::Value());

    ZT::LoginForm form = ZT::FormFor(model);
    std::wstring offered;
    std::vector<std::wstring> boxTexts;
    g_boxSteps = [&](HWND box) {
        ASSERT_NE(box, nullptr);
        boxTexts = ChildTexts(box);
        Click(box, IDOK);
    };
    g_steps = [&](HWND dialog) {
        offered = Text(::GetDlgItem(dialog, IDC_LOGIN_FUNDS));
        ::SetDlgItemTextW(dialog, IDC_LOGIN_FUNDS, L"-5");
        ::SetTimer(nullptr, 0, 10, RunBoxSteps);
        // -5 is below 0 but is not the balance offered, so this click must raise the box.
        Click(dialog, IDOK);
        ::SetDlgItemTextW(dialog, IDC_LOGIN_FUNDS, offered.c_str());
        // Refused again, the box is answered and the dialog cancelled, so the
        // test ends either way.
        bool refusedAgain = false;
        g_boxSteps = [&](HWND box) {
            refusedAgain = box != nullptr;
            if (box != nullptr)
                Click(box, IDOK);
        };
        // Kept so that it can be killed below: on the expected path no box opens, no loop runs and
        // the timer is still pending. Left alive, it could call steps that refer to refusedAgain
        // after that variable is gone.
        const UINT_PTR guard = ::SetTimer(nullptr, 0, 10, RunBoxSteps);
        Click(dialog, IDOK);
        ::KillTimer(nullptr, guard);
        if (refusedAgain)
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    ::SetTimer(nullptr, 0, 10, RunSteps);
    Json::Value mainLogin(Json::objectValue);
    mainLogin["MainLogin"] = "1";
    const bool loggedIn = RunLoginDialog(nullptr, host->GetJournal(), form, [&](const ZT::LoginForm& f) {
        std::wstring why;
        return ZT::LogIn(model, f, mainLogin, why) ? std::wstring() : why;
    });
    EXPECT_EQ(offered, L"-10020");
    EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), L"资金应为不小于 0 的数字"), boxTexts.end());
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(ZT::CurrentAccountText(model), L"F1 期货");
    // Logging in with the offered figure must leave the balance as it was, not reset it to 0 or to
    // the first 5000.
    EXPECT_EQ(model.exchange.FindAnyAccount(f1)->balance, -10020.0);
    host->Shutdown();
}

}  // namespace
