/*
 * Exercises the window classes of afx.h against real windows, dialogs, menus and a second module,
 * mostly by sending messages and checking what the handlers answered or counted. Small window
 * classes with message tables of their own serve as subjects. The failure hook, the modal
 * responder and the module state outlive a single call, so the tests set them for a stretch and
 * then put them back. The resources must match the ids used here: template 100 with control 1001,
 * menu 200, and a template 100 with control 2002 in afx_test_module.dll.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "afx/afx.h"

namespace {

// A plain top-level window to attach to.
HWND MakeWindow()
{
    // The style lacks WS_VISIBLE, so the window stays hidden and the tests work through its
    // messages alone.
    return ::CreateWindowExW(0, AfxRegisterWndClass(0), L"test", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

// The middle link of the table chain. Its handlers give answers that differ from those of
// DerivedWnd, so a result tells which table was used.
class BaseWnd : public CWnd {
public:
    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;
    LRESULT OnOne(WPARAM, LPARAM) { return 11; }
    // Uses its argument, so the answer also proves that wParam arrived: 4 gives 12.
    LRESULT OnThree(WPARAM w, LPARAM) { return static_cast<LRESULT>(w) * 3; }
    void OnFive() { ++fives; }
    int fives = 0;

private:
    static const MessageEntry<BaseWnd> kMessages[];
};
const MessageEntry<BaseWnd> BaseWnd::kMessages[] = {
    OnMessage(WM_USER + 1, &BaseWnd::OnOne),
    OnMessage(WM_USER + 3, &BaseWnd::OnThree),
    OnCommand(5, &BaseWnd::OnFive),
};
const MessageMap BaseWnd::kMessageMap = MakeMessageMap(BaseWnd::kMessages, &CWnd::kMessageMap);

class DerivedWnd : public BaseWnd {
public:
    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;
    // OnOne is not virtual; this one merely hides the base's. The answer 21 therefore comes from
    // the derived table being searched first, not from C++ dispatch.
    LRESULT OnOne(WPARAM, LPARAM) { return 21; }
    void OnSelChange() { ++selChanges; }
    // A notification handler of this form answers through result, and the sender of WM_NOTIFY
    // receives that value.
    void OnListFocus(NMHDR*, LRESULT* result) { *result = 77; }
    // Handles the message only to pass it on, so the title changes only if Default() carries the
    // current message and its arguments to the original procedure.
    LRESULT OnSetText(WPARAM, LPARAM) { return Default(); }
    int selChanges = 0;

private:
    static const MessageEntry<DerivedWnd> kMessages[];
};
const MessageEntry<DerivedWnd> DerivedWnd::kMessages[] = {
    OnMessage(WM_USER + 1, &DerivedWnd::OnOne),
    OnNotify(9007, CBN_SELCHANGE, &DerivedWnd::OnSelChange),
    OnNotify(11120, NM_SETFOCUS, &DerivedWnd::OnListFocus),
    OnMessage(WM_SETTEXT, &DerivedWnd::OnSetText),
};
// Links to the table of BaseWnd, not to that of CWnd; skipping that level would lose WM_USER + 3
// and command 5.
const MessageMap DerivedWnd::kMessageMap = MakeMessageMap(DerivedWnd::kMessages, &BaseWnd::kMessageMap);

TEST(MessageMap, DerivedEntriesWinAndTheBaseTableFollows)
{
    DerivedWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(MakeWindow()));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 1), 21);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 3, 4), 12);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(5, 0));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(5, 1));  // another code: no entry
    EXPECT_EQ(wnd.fives, 1);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(9007, CBN_SELCHANGE));
    // Same notification code but an id without an entry, so the count below must stay at 1.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(9008, CBN_SELCHANGE));
    EXPECT_EQ(wnd.selChanges, 1);
    // No list control exists here; the window names itself as the sender, and the entry is found
    // by the id and code in the header.
    NMHDR header = {wnd.m_hWnd, 11120, static_cast<UINT>(NM_SETFOCUS)};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 11120, reinterpret_cast<LPARAM>(&header)), 77);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 9), 0);  // no entry: the window's own procedure
    wnd.SetWindowText(L"标题");                  // Default() reaches the original procedure
    EXPECT_EQ(wnd.GetWindowText(), L"标题");
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);  // detached by the last message
}

// A window that no object was attached to still gets a wrapper, the same one on a repeated
// request, but it never shows up as a permanent one. A null handle gives no wrapper.
TEST(MessageMap, ForeignWindowsGetTemporaryWrappers)
{
    HWND hwnd = MakeWindow();
    CWnd* wrapper = CWnd::FromHandle(hwnd);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hWnd, hwnd);
    EXPECT_EQ(CWnd::FromHandle(hwnd), wrapper);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    ::DestroyWindow(hwnd);
}

// Handlers that fail: one with a standard exception, one with anything else.
class ThrowingWnd : public CWnd {
public:
    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;
    LRESULT OnFail(WPARAM, LPARAM) { throw std::runtime_error("no contract service"); }
    // An int carries no what(), so the report has to fall back on a fixed text.
    LRESULT OnSetText(WPARAM, LPARAM) { throw 42; }
    LRESULT OnCount(WPARAM, LPARAM) { return ++counted; }
    int counted = 0;

private:
    static const MessageEntry<ThrowingWnd> kMessages[];
};
const MessageEntry<ThrowingWnd> ThrowingWnd::kMessages[] = {
    OnMessage(WM_USER + 20, &ThrowingWnd::OnFail),
    OnMessage(WM_SETTEXT, &ThrowingWnd::OnSetText),
    OnMessage(WM_USER + 21, &ThrowingWnd::OnCount),
};
const MessageMap ThrowingWnd::kMessageMap = MakeMessageMap(ThrowingWnd::kMessages, &CWnd::kMessageMap);

// An exception must not leave the window procedure: it is reported with window, message and text,
// and the message is then answered as if it had no handler. Three failures are expected, one from
// the sent WM_USER + 20, one from setting the title and one from the posted WM_USER + 20.
TEST(WindowProcedure, AFailingHandlerIsReportedAndAnsweredAsDefault)
{
    struct Failure {
        HWND window;
        UINT message;
        std::string what;
    };
    std::vector<Failure> failures;
    // The hook holds a reference to the local vector, so it has to be taken out before the vector
    // goes.
    AfxSetWindowFailureHook([&failures](HWND window, UINT message, const std::string& what) {
        failures.push_back({window, message, what});
    });
    ThrowingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(MakeWindow()));
    EXPECT_EQ(wnd.SendMessage(WM_USER + 20), 0);
    wnd.SetWindowText(L"标题");  // the window's own procedure still sets it
    EXPECT_EQ(wnd.GetWindowText(), L"标题");
    // Through a message loop: the loop goes on to the next message.
    ::PostMessageW(wnd.m_hWnd, WM_USER + 20, 0, 0);
    ::PostMessageW(wnd.m_hWnd, WM_USER + 21, 0, 0);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    // The counting message was queued behind the failing one, so 1 shows that the loop survived
    // the exception.
    EXPECT_EQ(wnd.counted, 1);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].window, wnd.m_hWnd);
    EXPECT_EQ(failures[0].message, static_cast<UINT>(WM_USER + 20));
    EXPECT_EQ(failures[0].what, "no contract service");
    EXPECT_EQ(failures[1].message, static_cast<UINT>(WM_SETTEXT));
    EXPECT_EQ(failures[1].what, "an exception of an unknown type");
    EXPECT_EQ(failures[2].message, static_cast<UINT>(WM_USER + 20));
    AfxSetWindowFailureHook(nullptr);
    // Without a hook the answer must still be the default one, and failures no longer grows.
    EXPECT_EQ(wnd.SendMessage(WM_USER + 20), 0);  // the default report, no hook
    wnd.DestroyWindow();
}

// Binds one edit control both as an object and as a text. With bindMissing set it also asks for a
// control id that the template lacks, to make the exchange fail on demand.
class BoundDialog : public CDialog {
public:
    BOOL OnInitDialog() override
    {
        initialised = true;
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        // Runs for both directions; dx decides whether text is written to the control or read from
        // it.
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, 1001, edit);
        DDX_Text(dx, 1001, text);
        if (bindMissing)
            DDX_Control(dx, 4242, missing);
    }
    CEdit edit;
    CStatic missing;
    std::wstring text = L"初值";
    bool initialised = false;
    bool bindMissing = false;
};

// Creation runs the exchange towards the controls, which puts the initial text into the edit.
// UpdateData(TRUE) goes the other way and brings 3500 back into the member.
TEST(Dialog, TemplateOfTheCurrentModuleAndItsBindings)
{
    BoundDialog dialog;
    ASSERT_TRUE(dialog.Create(100));
    EXPECT_TRUE(dialog.initialised);
    EXPECT_EQ(dialog.edit.m_hWnd, ::GetDlgItem(dialog.m_hWnd, 1001));
    EXPECT_EQ(dialog.edit.GetWindowText(), L"初值");
    dialog.edit.SetWindowText(L"3500");
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.text, L"3500");
    dialog.bindMissing = true;
    // The missing control must turn into a FALSE result rather than an exception or a half-bound
    // success.
    EXPECT_FALSE(dialog.UpdateData(TRUE));
}

// Both modules have a template 100, so the id alone cannot tell them apart. The controls do: 2002
// exists only in the module's dialog and 1001 only in that of the executable.
TEST(ModuleState, ScopedSwitchFindsTheTemplateOfTheModuleThatOwnsIt)
{
    HMODULE module = ::LoadLibraryW(L"afx_test_module.dll");
    ASSERT_NE(module, nullptr);
    // GetProcAddress gives an untyped function pointer, so nothing checks this signature; it has
    // to agree with the export in the module.
    auto stateOf =
        reinterpret_cast<CModuleState* (*)()>(reinterpret_cast<void*>(::GetProcAddress(module, "TestModuleState")));
    ASSERT_NE(stateOf, nullptr);
    CModuleState* moduleState = stateOf();
    EXPECT_EQ(moduleState->m_hInstance, module);

    CModuleState* before = AfxGetModuleState();
    CDialog fromModule;
    {
        // Create looks up its template through the current module state, so it has to run inside
        // this scope. The dialog itself lives on after the scope ends.
        CModuleStateScope scope(moduleState);
        EXPECT_EQ(AfxGetResourceHandle(), module);
        ASSERT_TRUE(fromModule.Create(100));
    }
    EXPECT_EQ(AfxGetModuleState(), before);
    EXPECT_NE(::GetDlgItem(fromModule.m_hWnd, 2002), nullptr);
    EXPECT_EQ(::GetDlgItem(fromModule.m_hWnd, 1001), nullptr);

    CDialog fromExe;
    ASSERT_TRUE(fromExe.Create(100));
    EXPECT_NE(::GetDlgItem(fromExe.m_hWnd, 1001), nullptr);
}

TEST(Responder, ScriptedAnswersAndRecordedQuestions)
{
    CScriptedResponder responder;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(200));
    CMenu popup = menu.GetSubMenu(0);
    {
        ScopedModalResponder scoped(&responder);
        // Answers are used up in order whatever the kind of question: IDYES goes to the message
        // box, 32771 to the menu as the chosen command.
        responder.QueueAnswer(IDYES);
        responder.QueueAnswer(32771);
        EXPECT_EQ(AfxMessageBox(nullptr, L"是否撤销？", L"提示", 0x40024), IDYES);
        popup.CheckMenuItem(32771, MF_CHECKED);
        EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, nullptr), 32771u);
        // With the queue empty the answer is IDCANCEL, yet the question is still recorded, which
        // makes three in all.
        EXPECT_EQ(AfxMessageBox(nullptr, L"无人回答", L"提示", MB_OK), IDCANCEL);  // nothing queued
    }
    EXPECT_NE(AfxGetModalResponder(), &responder) << "the scope puts the Win32 responder back";

    ASSERT_EQ(responder.Questions().size(), 3u);
    EXPECT_EQ(responder.Questions()[0].text, L"是否撤销？");
    EXPECT_EQ(responder.Questions()[0].style, 0x40024u);
    // The menu is recorded by its item texts, with a separator as L"-".
    EXPECT_EQ(responder.Questions()[1].menuItems, (std::vector<std::wstring>{L"设置快捷键", L"-", L"显示快捷键"}));
    EXPECT_EQ(popup.GetMenuState(32771, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
}

// Once the box is up: Enter held (auto-repeats, bit 30 set) and then a
// click on No. The repeats must not press the default Yes.
void CALLBACK HoldEnterThenChooseNo(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The box is found by the dialog class and its title, which must equal the caption the test
    // passes. If it is not up yet, the timer stays alive and tries again.
    HWND box = ::FindWindowW(L"#32770", L"按住的键");
    if (box == nullptr)
        return;
    ::KillTimer(nullptr, timer);
    // Count 1 in the low word, the scan code from bit 16, and bit 30 for a key that was already
    // down, together 0x401C0001.
    const LPARAM repeat = 1 | (1 << 30) | (0x1C << 16);
    for (int i = 0; i < 5; ++i) {
        ::PostMessageW(box, WM_KEYDOWN, VK_RETURN, repeat);
        ::PostMessageW(box, WM_CHAR, L'\r', repeat);
        ::PostMessageW(box, WM_KEYDOWN, 'Y', repeat);
        ::PostMessageW(box, WM_CHAR, L'y', repeat);
    }
    ::PostMessageW(box, WM_COMMAND, IDNO, 0);
}

// The message box runs its own message loop, which also delivers the timer, so the callback acts
// while AfxMessageBox is still waiting. IDYES as the result would mean that a repeat had pressed
// the default button.
TEST(Responder, AHeldKeyNeverAnswersTheWin32Question)
{
    ScopedModalResponder win32(nullptr);
    // A timer without a window: its id comes from the system and must be kept to stop it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &HoldEnterThenChooseNo);
    EXPECT_EQ(AfxMessageBox(nullptr, L"下单确认？", L"按住的键", MB_YESNO | MB_ICONQUESTION), IDNO);
    ::KillTimer(nullptr, timer);
}

class KeyTakingDialog : public CDialog {
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F9)
            return TRUE;
        // Other messages go to the base, so the usual dialog key handling stays in force.
        return CDialog::PreTranslateMessage(msg);
    }
};

// The message is built by hand and aimed at the edit control, which does not take F9. TRUE can
// only come from the walk up to its parent dialog.
TEST(WinApp, PreTranslationWalksFromTheTargetToItsAncestors)
{
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    KeyTakingDialog dialog;
    ASSERT_TRUE(dialog.Create(100));
    MSG msg = {};
    msg.hwnd = ::GetDlgItem(dialog.m_hWnd, 1001);
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F9;
    EXPECT_TRUE(app.PreTranslateMessage(&msg));
    msg.wParam = VK_F8;
    // The message changes along with the key, so nothing on the way up has a reason to take it.
    msg.message = WM_USER;
    EXPECT_FALSE(app.PreTranslateMessage(&msg));
}

}  // namespace
