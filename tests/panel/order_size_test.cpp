/*
 * Checks the question put to the user when an opening order is larger than the openable figure on
 * the panel. MaxOpenLabel writes that figure into a caption and ShownOpenable reads it back, so
 * the two must agree on the text. OversizeQuestion compares the lots with the figure of the
 * order's own side and returns the question, or an empty text when the order may go without one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "panel/display_model.h"
#include "panel/order_size.h"
#include "util/text_codec.h"

using Zenro::Utility::WideToUtf8;

namespace {

TEST(OrderSize, TheShownFigureReadsBackFromItsCaption)
{
    for (bool buy : {true, false}) {
        // The round trip must also hold for 0, for INT_MAX and for -1, whose minus sign has to be
        // read as part of the number.
        for (int figure : {0, 3, 23800, INT_MAX, -1})
            EXPECT_EQ(ShownOpenable(MaxOpenLabel(buy, true, figure).caption), figure) << buy << " " << figure;
        // While the figure is still being asked for there is no number to read, and that must
        // differ from a real 0.
        EXPECT_EQ(ShownOpenable(MaxOpenLabel(buy, false, 7).caption), std::nullopt) << buy;  // still asking
    }
    for (const wchar_t* caption : {L"", L"买开≤", L"买开≤-", L"买开≤3 手", L"买开 3", L"卖开≤x"})
        EXPECT_EQ(ShownOpenable(caption), std::nullopt) << WideToUtf8(caption);
    // A number too large for an int is cut to INT_MAX instead of wrapping to a small or negative
    // figure.
    EXPECT_EQ(ShownOpenable(L"买开≤99999999999"), INT_MAX);
}

TEST(OrderSize, AnOpeningOrderBeyondItsSidesFigureIsAskedAbout)
{
    const wchar_t* const kAsk = L"数量 23800 超过可开 3 手，是否仍要下单？";
    // Direction 0 reads the buy figure and 1 the sell figure. Offset 0 opens and 1 closes; with
    // others the closable lots decide: 23800 closable cover 23800 lots and ask nothing, while 10
    // do not, and the whole 23800 is then compared with 3. The comparison is strict, so 3 lots
    // against 3 pass, and a figure of 0 or less is taken as unknown.
    const struct {
        const char* what;
        wchar_t direction, offset;
        int lots;
        std::optional<int> buy, sell;
        int closable;
        const wchar_t* question;
    } kCases[] = {
        {"a buy beyond the buy figure", L'0', L'0', 23800, 3, 100000, 0, kAsk},
        {"a sell beyond the sell figure", L'1', L'0', 23800, 100000, 3, 0, kAsk},
        {"the other side's figure does not count", L'0', L'0', 23800, 100000, 3, 0, L""},
        {"lots equal to the figure go", L'0', L'0', 3, 3, 3, 0, L""},
        {"one lot over", L'0', L'0', 4, 3, 3, 0, L"数量 4 超过可开 3 手，是否仍要下单？"},
        {"an unknown figure asks nothing", L'0', L'0', 23800, std::nullopt, std::nullopt, 0, L""},
        {"nor does 0, the answer without a price", L'0', L'0', 23800, 0, 0, 0, L""},
        {"nor a figure below it", L'1', L'0', 23800, -1, -1, 0, L""},
        {"a close is no open", L'0', L'1', 23800, 3, 3, 0, L""},
        {"an automatic order that opens", L'0', L'2', 23800, 3, 3, 10, kAsk},
        {"an automatic order its position covers closes", L'0', L'2', 23800, 3, 3, 23800, L""},
        {"so is an automatic order without a code", L'1', 0, 23800, 3, 3, 0, kAsk},
        {"no direction, no side to read", L'2', L'0', 23800, 3, 3, 0, L""},
    };
    for (const auto& c : kCases) {
        int asked = 0;
        OrderSizeInputs in;
        in.direction = c.direction;
        in.offset = c.offset;
        in.lots = c.lots;
        in.buyOpenable = c.buy;
        in.sellOpenable = c.sell;
        in.closable = [&] {
            ++asked;
            return c.closable;
        };
        EXPECT_EQ(OversizeQuestion(in), c.question) << c.what;
        // The positions are asked for only about an automatic order that would be too big.
        EXPECT_LE(asked, c.offset != L'0' && c.offset != L'1' ? 1 : 0) << c.what;
    }
}

}  // namespace
