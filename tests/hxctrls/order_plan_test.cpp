/*
 * Checks the arithmetic behind closing, locking and reversing positions, with no window or engine.
 * Position records are summed into held and available quantities for each side, a plan turns those
 * sides into orders, and each planned order becomes a JSON request. The tests take these three
 * stages in turn, each with its own literal input.
 */
#include <gtest/gtest.h>

#include <json/reader.h>

#include <climits>
#include <vector>

#include "hxctrls/order_plan.h"

namespace {

// The default Reader accepts a bare scalar as the root, which the "17" and "\"text\"" inputs below
// rely on.
Json::Value Parse(const char* text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST(OrderPlan, SidesAreSummedInSixtyFourBits)
{
    const PositionSides sides = SumPositionSides(Parse(R"([
        {"112":"0","135":"2147483000","137":"2147483000"},
        {"112":"0","135":"2147483000","137":"1000"},
        {"112":"1","135":5,"137":3},
        {"112":"01","135":"1","137":"1"},
        {"135":"7","137":"7"}])"));
    // The two large records pass the 32-bit limit together. The extra 1 is the record with
    // direction "01", which is read as a number and so counts as long.
    EXPECT_EQ(sides.longQuantity, 2147483000LL * 2 + 1);
    EXPECT_EQ(sides.longAvailable, 2147483000LL + 1000 + 1);
    EXPECT_EQ(sides.shortQuantity, 5 + 7) << "a record with no direction counts as short";
    EXPECT_EQ(sides.shortAvailable, 3 + 7);
    for (const char* none : {"null", "\"text\"", "17", "[]"}) {
        const PositionSides empty = SumPositionSides(Parse(none));
        EXPECT_EQ(empty.longQuantity + empty.shortQuantity + empty.longAvailable + empty.shortAvailable, 0) << none;
    }
}

TEST(OrderPlan, CloseLockAndReverseFromTheSides)
{
    using Op = PositionOperation;
    using Orders = std::vector<PlannedOrder>;
    // Close and reverse work from the available quantities, lock from the held ones. Lock evens
    // out the sides: 1 long against 4 short buys 3 to open. Reverse needs exactly one side
    // available and closes before it opens: 4 available of 6 held gives a sell-close of 4, then a
    // sell-open of 4.
    const struct {
        Op operation;
        PositionSides sides;  // long available, short available, long quantity, short quantity
        Orders expected;
    } kCases[] = {
        {Op::kClose, {3, 0, 5, 0}, {{L'1', L'1', 3}}},
        {Op::kClose, {3, 2, 3, 2}, {{L'1', L'1', 3}, {L'0', L'1', 2}}},
        {Op::kClose, {0, 0, 5, 5}, {}},  // held but frozen: nothing to close
        {Op::kClose, {-1, -4, 0, 0}, {}},
        {Op::kLock, {5, 2, 5, 2}, {{L'1', L'0', 3}}},
        {Op::kLock, {0, 4, 1, 4}, {{L'0', L'0', 3}}},
        {Op::kLock, {3, 3, 3, 3}, {}},  // already locked
        {Op::kLock, {0, 0, 0, 0}, {}},
        {Op::kReverse, {4, 0, 6, 0}, {{L'1', L'1', 4}, {L'1', L'0', 4}}},
        {Op::kReverse, {0, 2, 0, 2}, {{L'0', L'1', 2}, {L'0', L'0', 2}}},
        {Op::kReverse, {4, 1, 4, 1}, {}},  // both sides: no reverse
        {Op::kReverse, {0, 0, 3, 0}, {}},
    };
    for (const auto& c : kCases) {
        const Orders planned = PlanPositionOrders(c.operation, c.sides);
        // The sizes must match before the loop below indexes both lists, so this check ends the
        // test on failure.
        ASSERT_EQ(planned.size(), c.expected.size()) << static_cast<int>(c.operation) << " " << c.sides.longAvailable;
        for (size_t i = 0; i < planned.size(); ++i)
            EXPECT_TRUE(planned[i] == c.expected[i]) << static_cast<int>(c.operation) << " order " << i;
    }
}

TEST(OrderPlan, RequestCarriesTheContractTheParametersAndAClampedQuantity)
{
    const Json::Value contract = Parse(R"({"54":"SHFE","63":"rb2701","119":"3"})");
    // The planned quantity of 5000000000 does not fit an int, so field 130 carries INT_MAX.
    const Json::Value request =
        PositionOrderRequest(contract, Parse(R"({"40":"4","41":"1"})"), {L'1', L'0', INT64_C(5000000000)}, L"3500");
    EXPECT_EQ(request["54"].asString(), "SHFE");
    EXPECT_EQ(request["63"].asString(), "rb2701");
    EXPECT_EQ(request["112"].asString(), "1");
    EXPECT_EQ(request["117"].asString(), "0");
    EXPECT_EQ(request["119"].asString(), "3");
    EXPECT_EQ(request["40"].asString(), "4");
    EXPECT_EQ(request["41"].asString(), "1");
    // The parameters give no field 42, so the request takes the default.
    EXPECT_EQ(request["42"].asString(), "1");
    EXPECT_EQ(request["129"].asString(), "3500");
    EXPECT_EQ(request["130"].asString(), std::to_string(INT_MAX));
    // Null contract and parameters still give a usable object: an empty code and default values
    // for fields 119, 40 and 41.
    const Json::Value bare = PositionOrderRequest(Json::Value(), Json::Value(), {L'0', L'1', 2}, L"");
    EXPECT_EQ(bare["63"].asString(), "");
    EXPECT_EQ(bare["119"].asString(), "1");
    EXPECT_EQ(bare["40"].asString(), "1");
    EXPECT_EQ(bare["41"].asString(), "3");
}

}  // namespace
