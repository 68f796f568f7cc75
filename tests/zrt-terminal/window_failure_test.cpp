// A window handler that throws inside the terminal: the host journals the
// failure with the message, and the session goes on.
#include <stdexcept>

#include "integration_fixture.h"

namespace ZrtTest {
namespace {

class FailingWindow : public CWnd {
public:
    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;
    void OnSelChange() { throw std::runtime_error("no contract service"); }

private:
    static const MessageEntry<FailingWindow> kMessages[];
};
const MessageEntry<FailingWindow> FailingWindow::kMessages[] = {
    OnNotify(9007, CBN_SELCHANGE, &FailingWindow::OnSelChange),
};
const MessageMap FailingWindow::kMessageMap = MakeMessageMap(FailingWindow::kMessages, &CWnd::kMessageMap);

TEST_F(IntegrationTest, AWindowHandlerThatThrowsIsJournalledAndTheSessionGoesOn)
{
    FailingWindow failing;
    ASSERT_TRUE(failing.CreateEx(0, AfxRegisterWndClass(0), L"failing", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    ::PostMessageW(failing.m_hWnd, WM_COMMAND, MAKEWPARAM(9007, CBN_SELCHANGE), 0);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    const std::string text = journal.str();
    EXPECT_NE(
        text.find(
            R"("message":273,"routine":"host","text":"window message 273: a handler failed: no contract service")"),
        std::string::npos)
        << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    failing.DestroyWindow();

    // The same loop still trades.
    OpenMode();
    ASSERT_NE(SelectInPanel(L"rb2701"), nullptr);
    const size_t before = Orders();
    SetModifiers(true, false);
    Key(WM_KEYDOWN, VK_F1);
    Key(WM_KEYUP, VK_F1);
    SetModifiers(false, false);
    EXPECT_EQ(Orders(), before + 1);
}

}  // namespace
}  // namespace ZrtTest
