// The terminal's dialogs keep a failing handler from unwinding through user32:
// the failure is journalled as the host's, and the dialog goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "afx/afx.h"
#include "login_dialog.h"
#include "settings_dialog.h"
#include "settings_dialog_ids.h"
#include "support/fake_host.h"
#include "util/text_codec.h"

using Zenro::Utility::WideToUtf8;

namespace {

namespace ZT = Zenro::Terminal;

// What the test does once the dialog titled title runs its modal loop.
const wchar_t* g_title = nullptr;
std::function<void(HWND)> g_steps;

void CALLBACK RunSteps(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    HWND dialog = ::FindWindowW(nullptr, g_title);
    ASSERT_NE(dialog, nullptr);
    g_steps(dialog);
}

void Click(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

std::wstring FaceOf(HWND window)
{
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW lf = {};
    if (font == nullptr || ::GetObjectW(font, sizeof(lf), &lf) == 0)
        return std::wstring();
    return lf.lfFaceName;
}

// Runs the dialog titled title over owner until steps end it.
void RunDialog(const wchar_t* title, HWND owner, ZT::Model& model, const std::function<void(HWND)>& steps)
{
    g_title = title;
    g_steps = steps;
    ::SetTimer(nullptr, 0, 10, RunSteps);
    if (std::wstring(title) == L"参数设置") {
        ShowSettingsDialog(owner, model, ZrtTest::ParseJson(R"({"MainTab":1003,"SubTab":4})"));
    } else {
        ZT::LoginForm form;
        RunLoginDialog(owner, model.journal, form, [](const ZT::LoginForm&) { return std::wstring(); });
    }
}

TEST(TerminalDialogs, DrawTheirTextsInAFaceWithChineseGlyphs)
{
    // The login template names a face without Chinese glyphs; the parameter
    // dialog's names one that may not be installed.
    for (const wchar_t* title : {L"登录", L"参数设置"}) {
        Zenro::Utility::Handle<ZT::Model> model(new ZT::Model(1));
        HWND owner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        std::wstring dialogFace, okFace;
        RunDialog(title, owner, *model, [&](HWND dialog) {
            dialogFace = FaceOf(dialog);
            okFace = FaceOf(::GetDlgItem(dialog, IDOK));
            Click(dialog, IDCANCEL);
        });
        ::DestroyWindow(owner);
        const std::string name(WideToUtf8(title));
        EXPECT_TRUE(AfxFaceHasChinese(dialogFace)) << name << ": " << WideToUtf8(dialogFace);
        EXPECT_EQ(okFace, dialogFace) << name;
    }
}

TEST(TerminalDialogs, AThrowingHandlerIsJournalledAndTheDialogGoesOn)
{
    const struct {
        const wchar_t* title;
        std::string line;
    } kCases[] = {
        {L"参数设置",
         R"({"ev":"log","routine":"host","text":"dialog 参数设置: message 273: a handler failed: no centre"})"},
        {L"登录", R"({"ev":"log","routine":"host","text":"dialog 登录: message 273: a handler failed: no exchange"})"},
    };
    for (const auto& c : kCases) {
        Zenro::Utility::Handle<ZT::Model> model(new ZT::Model(1));
        std::ostringstream journal;
        model->journal.SetStream(&journal);
        // OK writes the changed record through the host's messenger, which fails.
        model->SetMessenger([](long, const Json::Value&, bool) -> void { throw std::runtime_error("no centre"); });
        HWND owner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        bool modalAfterTheFailure = false;
        g_title = c.title;
        g_steps = [&](HWND dialog) {
            if (std::wstring(c.title) == L"参数设置") {
                ::CheckDlgButton(dialog, IDC_RESTRICT_OTHERS, BST_CHECKED);
                Click(dialog, IDC_RESTRICT_OTHERS);
            }
            Click(dialog, IDOK);
            // An ended dialog gives its owner back at once.
            modalAfterTheFailure = ::IsWindow(dialog) && !::IsWindowEnabled(owner);
            Click(dialog, IDCANCEL);
        };
        ::SetTimer(nullptr, 0, 10, RunSteps);
        bool closedOnOK = true;
        if (std::wstring(c.title) == L"参数设置") {
            closedOnOK = ShowSettingsDialog(owner, *model, ZrtTest::ParseJson(R"({"MainTab":1003,"SubTab":4})"));
        } else {
            ZT::LoginForm form;
            closedOnOK = RunLoginDialog(owner, model->journal, form, [](const ZT::LoginForm&) -> std::wstring {
                throw std::runtime_error("no exchange");
            });
        }
        ::DestroyWindow(owner);
        EXPECT_FALSE(closedOnOK);
        EXPECT_TRUE(modalAfterTheFailure);
        EXPECT_NE(journal.str().find(c.line), std::string::npos) << journal.str();
    }
}

}  // namespace
