/*
 * Tests the price and quantity inputs through real windows: text is set or typed, buttons are
 * clicked with mouse messages, and the result is read back as text, value, price type code or
 * pixels. A parent dialog records the notices the inputs send it. The price input translates
 * between display names and codes, and its menu is answered by a scripted responder that has to be
 * in place before the menu opens, because the menu is modal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hxctrls/legible_colour.h"
#include "hxctrls/spin_edit.h"
#include "support/window_pixels.h"

namespace {

// The inputs' parent, recording what they tell it.
class InputHost : public CDialog {
public:
    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;
    // The first parameter carries the sender's window handle, which lets one parent tell several
    // inputs apart.
    LRESULT OnPriceTypeChosen(WPARAM w, LPARAM) { return Record(kPriceTypeChosenMessage, w); }
    LRESULT OnPriceChanged(WPARAM w, LPARAM) { return Record(kPriceChangedMessage, w); }
    std::vector<std::pair<UINT, HWND>> received;

private:
    LRESULT Record(UINT message, WPARAM w)
    {
        received.emplace_back(message, reinterpret_cast<HWND>(w));
        return 1;
    }
    static const MessageEntry<InputHost> kMessages[];
};
// The class declares this table without a size, so code that needs its length has to come after
// this definition.
const MessageEntry<InputHost> InputHost::kMessages[] = {
    OnMessage(kPriceTypeChosenMessage, &InputHost::OnPriceTypeChosen),
    OnMessage(kPriceChangedMessage, &InputHost::OnPriceChanged),
};
// Chained to the dialog's own map, so messages not listed above still reach the base class.
const MessageMap InputHost::kMessageMap = MakeMessageMap(InputHost::kMessages, &CDialog::kMessageMap);

class SpinEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create(300));
        // The last two numbers are the ids of the input and of the edit inside it; 17222 is used
        // below to find that edit.
        ASSERT_TRUE(price.Create(L"", WS_VISIBLE, CRect(10, 30, 200, 50), &host, 17221, 17222));
        ASSERT_TRUE(amount.Create(L"", WS_VISIBLE, CRect(10, 60, 200, 80), &host, 11071, 11072));
        // Display name and code in menu order. Tests choose by position counted from 0, so moving
        // an entry changes what they pick: position 3 is code d.
        price.ResetStrings({{L"对手价", L"1"},
                            {L"挂单价", L"4"},
                            {L"最新价", L"5"},
                            {L"涨停价", L"d"},
                            {L"跌停价", L"e"},
                            {L"停板价", L"i"}});
    }
    // A press on one of the input's buttons and a release moved by (dx, dy),
    // as the mouse makes them.
    static void Click(CZrHSpinEditBase& input, UINT button, int dx = 0, int dy = 0)
    {
        const CRect area = input.GetButtonRect(button);
        // A fatal assertion leaves only this helper; the calling test carries on with the failure
        // recorded.
        ASSERT_FALSE(area.IsRectEmpty()) << "the input has no button " << button;
        // The middle of the button in client coordinates. With a negative offset the sum can fall
        // below zero; it then travels as a 16-bit word that the receiver has to read as signed.
        const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
        ::SendMessageW(input.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageW(input.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, y + dy));
        ::SendMessageW(input.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x + dx, y + dy));
    }
    static constexpr UINT kDown = CZrHSpinEditBase::kDecreaseButton, kUp = CZrHSpinEditBase::kIncreaseButton;

    // Declared before the inputs and so destroyed after them, as the parent of both.
    InputHost host;
    CZrPriceHSpinEdit price;
    CZrAmountHSpinEdit amount;
};

TEST_F(SpinEditTest, PriceTypeIsTheCodeOfTheShownItem)
{
    EXPECT_TRUE(price.SetSelByItemData(L"4"));
    EXPECT_EQ(price.GetWindowText(), L"挂单价");
    EXPECT_EQ(price.GetCurData(), L"4");
    // Selecting works only within the list, and 6 is not in it. Reading is wider: further down,
    // the name of that type set as text still yields 6.
    EXPECT_FALSE(price.SetSelByItemData(L"6"));
    price.SetWindowText(L"最新价");  // the panel sets the display name
    EXPECT_EQ(price.GetCurData(), L"5");
    price.SetWindowText(L"市价");  // a default price type outside the list
    EXPECT_EQ(price.GetCurData(), L"6");
    price.SetWindowText(L"3500");  // a typed price has no code
    EXPECT_EQ(price.GetCurData(), L"");
    ASSERT_FALSE(host.received.empty());
    // Setting the text from code notifies the parent as well, not only typing does.
    EXPECT_EQ(host.received.back(), std::make_pair(kPriceChangedMessage, price.m_hWnd));
}

TEST_F(SpinEditTest, ChoosingFromTheListNotifiesTheParent)
{
    CScriptedResponder responder;
    {
        ScopedModalResponder scoped(&responder);
        // Menu commands start at 100, so 103 is the fourth entry, code d.
        responder.QueueAnswer(100 + 3);
        price.ShowPriceTypeMenu();
    }
    EXPECT_EQ(price.GetCurData(), L"d");
    // The choice is the last notice the parent gets, so by then the input already holds the new
    // type.
    EXPECT_EQ(host.received.back(), std::make_pair(kPriceTypeChosenMessage, price.m_hWnd));
    ASSERT_EQ(responder.Questions().size(), 1u);
    EXPECT_EQ(responder.Questions()[0].menuItems.size(), 6u);
}

TEST_F(SpinEditTest, ButtonsStepByTheTickAndTheQuantityStaysPositive)
{
    price.SetDeci(1);
    // 0.2 has no exact binary form, so the steps 3500.2, 3500.0, 3499.8 come out clean only
    // because the text is rounded to one decimal.
    price.SetIncrease(0.2);
    price.SetWindowText(L"3500");
    Click(price, kUp);
    EXPECT_EQ(price.GetWindowText(), L"3500.2");
    Click(price, kDown);
    Click(price, kDown);
    EXPECT_EQ(price.GetWindowText(), L"3499.8");

    amount.SetValue(2);
    EXPECT_EQ(amount.GetValue(), 2);
    // Three presses from 2 would reach -1; the value stops at 1.
    for (int i = 0; i < 3; ++i) Click(amount, kDown);
    EXPECT_EQ(amount.GetValue(), 1);
    Click(amount, kUp);
    EXPECT_EQ(amount.GetValue(), 2);
}

TEST_F(SpinEditTest, OnlyAPressAndAReleaseOnTheSameButtonOfAnEnabledInputClick)
{
    const struct {
        // How far the mouse moves between press and release. 40 down leaves the input, which is 20
        // high, and 300 to the left leaves its width of 190.
        int dx, dy;
        bool enabled;
        int value;
        const char* what;
    } kCases[] = {
        {0, 0, true, 6, "a click steps"},
        {0, 40, true, 5, "a release off the button does nothing"},
        {-300, 0, true, 5, "a release on the other side of the input does nothing"},
        {0, 0, false, 5, "a disabled input takes no click"},
    };
    for (const auto& c : kCases) {
        amount.EnableWindow(c.enabled ? TRUE : FALSE);
        amount.SetValue(5);
        Click(amount, kUp, c.dx, c.dy);
        EXPECT_EQ(amount.GetValue(), c.value) << c.what;
        // Whatever the outcome, the mouse capture has to be given back, or later clicks elsewhere
        // would still go to this input.
        EXPECT_NE(::GetCapture(), amount.m_hWnd) << c.what << ": the input kept the mouse";
    }
    amount.EnableWindow(TRUE);
}

TEST_F(SpinEditTest, TheDropButtonOpensThePriceTypes)
{
    // An empty rectangle means the input has no such button, which is also what Click checks
    // before it sends anything.
    EXPECT_TRUE(amount.GetButtonRect(CZrHSpinEditBase::kDropButton).IsRectEmpty());
    CScriptedResponder responder;
    {
        ScopedModalResponder scoped(&responder);
        responder.QueueAnswer(100 + 1);
        // Sent and not posted, so the click returns only after the menu has been answered with
        // 101, the second entry, code 4.
        Click(price, CZrHSpinEditBase::kDropButton);
    }
    ASSERT_EQ(responder.Questions().size(), 1u);
    EXPECT_EQ(price.GetCurData(), L"4");
}

TEST_F(SpinEditTest, TheEditPartBelongsToTheInput)
{
    price.SetSel(0, -1, 0);
    ::SetFocus(::GetDlgItem(price.m_hWnd, 17222));
    HWND focus = ::GetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(::GetParent(focus), price.m_hWnd);
    EXPECT_EQ(::GetDlgCtrlID(focus), 17222);
    wchar_t className[32] = {};
    ::GetClassNameW(focus, className, 32);
    EXPECT_EQ(_wcsicmp(className, L"Edit"), 0);
    // Windows does not mark a child as disabled when its parent is, so the input has to pass the
    // state on to its edit.
    price.EnableWindow(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(price.m_hWnd, 17222)));
}

TEST_F(SpinEditTest, TypingStopsAtTheLongestFigure)
{
    const struct {
        CZrHSpinEditBase* input;
        const char* name;
        // Nine digits fit an int whatever they are, as 999999999 is below 2147483647.
        int longest;
    } kCases[] = {{&amount, "quantity", 9}, {&price, "price", 20}};
    for (const auto& c : kCases) {
        HWND edit = c.input->Edit().m_hWnd;
        // The digits run 1 to 9 and start over; 40 of them exceed both limits, so each input has
        // to refuse some.
        for (int i = 0; i < 40; ++i) ::SendMessageW(edit, WM_CHAR, L'1' + i % 9, 1);
        const std::wstring typed = c.input->GetWindowText();
        EXPECT_EQ(typed.size(), static_cast<size_t>(c.longest)) << c.name;
        EXPECT_EQ(typed.substr(0, 3), L"123") << c.name;  // the first characters were kept
    }
    // A price type's name is set, not typed, whatever its length.
    price.SetWindowText(L"最优五档即时成交剩余撤销最优五档即时成交剩余撤销");
    // 24 characters against a typing limit of 20: an edit control's limit holds for keystrokes,
    // not for text set by the program.
    EXPECT_EQ(price.GetWindowText().size(), 24u);
}

TEST_F(SpinEditTest, ADisabledInputDrawsItsValueLegibly)
{
    const struct {
        CZrHSpinEditBase* input;
        // In the last row the disabled text is white on mid grey, a contrast of only about 2.2, so
        // the input cannot use that colour as given.
        COLORREF back, disabledBack, text, disabledText;
        const wchar_t* value;
        const char* what;
    } kCases[] = {
        {&amount, RGB(255, 255, 255), RGB(240, 240, 240), RGB(0, 0, 0), RGB(109, 109, 109), L"5", "quantity"},
        {&price, RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0), RGB(109, 109, 109), L"3500", "price"},
        // The over-price input's dark bar, with a disabled text colour too
        // light for it.
        {&price, RGB(255, 255, 255), RGB(176, 176, 176), RGB(0, 0, 0), RGB(255, 255, 255), L"2", "over-price"},
    };
    for (const auto& c : kCases) {
        c.input->SetBackColor(c.back, c.disabledBack);
        c.input->SetTextColor(c.text, c.disabledText);
        c.input->SetWindowText(c.value);
        c.input->EnableWindow(FALSE);
        int width = 0, height = 0;
        const std::vector<uint32_t> pixels = ZrtTest::ClientPixels(c.input->Edit().m_hWnd, width, height);
        // Also keeps the index below in range, which reads the middle row two pixels from the
        // right edge.
        ASSERT_GT(width, 20) << c.what;
        // A contrast of 7 separates the two greys from black: on the 240 ground, black reaches
        // about 18 and the disabled grey 109 only about 4.5, so strokes in that grey would not
        // count.
        int legible = 0;
        // The value's strokes in the theme's text colour, not the dimmer grey
        // of a disabled text.
        for (uint32_t p : pixels) legible += ContrastRatio(p, c.disabledBack) >= 7 ? 1 : 0;
        EXPECT_GE(legible, 6) << c.what;
        // Beside the value, the disabled background.
        EXPECT_EQ(pixels[static_cast<size_t>(height / 2) * width + width - 2], c.disabledBack) << c.what;
        // The price input appears in two rows, so it has to be enabled again for the next
        // disabling to be a real change.
        c.input->EnableWindow(TRUE);
    }
}

TEST_F(SpinEditTest, TheBrushesGoWithTheInput)
{
    HDC screen = ::GetDC(nullptr);
    // Sends the message an edit sends its parent before painting and takes the brush from the
    // reply. The brush stays the input's property, so the test must not delete it.
    const auto brushOf = [screen](CZrHSpinEditBase& input) {
        return reinterpret_cast<HBRUSH>(input.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(screen), 0));
    };
    // Outside the block, so the handle can still be examined after the input is gone.
    HBRUSH made = nullptr;
    {
        CZrAmountHSpinEdit input;
        ASSERT_TRUE(input.Create(L"", WS_VISIBLE, CRect(10, 90, 200, 110), &host, 11073, 11074));
        made = brushOf(input);
        ASSERT_EQ(::GetObjectType(made), static_cast<DWORD>(OBJ_BRUSH));
        input.SetBackColor(RGB(1, 2, 3));
        // GetObjectType gives 0 for a handle that no longer names an object.
        EXPECT_EQ(::GetObjectType(made), 0u);  // a new colour lets the old brush go
        // Fetched again because the new colour has its own brush, and that is the one whose end is
        // checked next.
        made = brushOf(input);
        input.DestroyWindow();
    }
    EXPECT_EQ(::GetObjectType(made), 0u);  // deleted with the input, not leaked
    ::ReleaseDC(nullptr, screen);
}

}  // namespace
