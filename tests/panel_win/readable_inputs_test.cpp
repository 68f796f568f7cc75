// In hot-key mode the panel's inputs are disabled; what they hold must still
// read at a glance on the panel's own colours.
#include <windows.h>

#include <gtest/gtest.h>

#include "hxctrls/legible_colour.h"
#include "panel_fixture.h"
#include "support/window_pixels.h"

namespace {

using ReadableInputsTest = PanelTest;

// The descendant with that id: the inputs' edits are their containers' children.
HWND Descendant(HWND parent, int id)
{
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (::GetDlgCtrlID(child) != s->id)
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(ReadableInputsTest, DisabledInputsShowTheirValuesLegibly)
{
    Run(R"(quote rb2701 {"last":3500,"bid":3499,"ask":3501,"preSettle":3480})");
    OpenPanel();
    HWND selector = Item(9007);
    ::SetWindowTextW(selector, L"rb2701");
    ::SendMessageW(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(9007, CBN_SELCHANGE), reinterpret_cast<LPARAM>(selector));
    ASSERT_EQ(panel->GetEditMode(), 0);
    // On the screen, where the inputs' own paint, the edit control's and the
    // panel's all reach the same pixels.
    ::SetWindowPos(panel->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    const struct {
        int id;
        const char* what;
    } kCases[] = {
        {IDC_QUANTITY_EDIT, "quantity"}, {IDC_PRICE_EDIT, "price"}, {IDC_OVER_PRICE_EDIT, "over-price level"}};
    for (const auto& c : kCases) {
        HWND edit = Descendant(panel->m_hWnd, c.id);
        ASSERT_NE(edit, nullptr) << c.what;
        ASSERT_FALSE(::IsWindowEnabled(edit)) << c.what;
        ASSERT_GT(::GetWindowTextLengthW(edit), 0) << c.what;
        int width = 0, height = 0;
        // Drawn for a print and drawn on the screen by its own paint.
        for (bool screen : {false, true}) {
            const std::vector<uint32_t> pixels =
                screen ? ZrtTest::ShownPixels(edit, width, height) : ZrtTest::ClientPixels(edit, width, height);
            ASSERT_GT(width, 4) << c.what;
            const uint32_t background = pixels[static_cast<size_t>(height / 2) * width + width - 2];
            // The value's strokes, inside the edit's border, read at a glance.
            int legible = 0;
            for (int y = 2; y < height - 2; ++y) {
                for (int x = 2; x < width - 2; ++x)
                    legible += ContrastRatio(pixels[static_cast<size_t>(y) * width + x], background) >= 7 ? 1 : 0;
            }
            EXPECT_GE(legible, 6) << c.what << (screen ? " on the screen" : " printed");
        }
    }
}

}  // namespace
