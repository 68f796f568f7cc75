#!/usr/bin/env python3
"""The rules of tests/truth/figures.py on small books, and the driver's journal
check on a journal of two steps with one fault each."""
import copy
import io
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drive  # noqa: E402
import figures  # noqa: E402

F1 = {"67": "8", "AccountID": "F1"}
F2 = {"67": "8", "AccountID": "F2"}


def contract(code="rb2701", exchange="SHFE", divisor=1, tick=1, multiplier=10, rate=0.1, last=3500, bid=3499,
             ask=3501, settle=3480, close=3478, up=0, down=0, negative=False, option=None, rates=None):
    c = {"code": code, "exchange": exchange, "divisor": divisor, "decimals": 0, "tick": tick,
         "multiplier": multiplier, "marginRate": rate, "marginRates": rates or {}, "allowsNegative": negative,
         "securities": False, "quote": {"last": last, "bid": bid, "ask": ask, "preSettle": settle,
                                        "preClose": close, "upperLimit": up, "lowerLimit": down}}
    if option is not None:
        c["option"] = option
    return c


def order(number, direction="0", quantity=1, filled=0, status="pending", account=F1, code="rb2701", hedge="1",
          price=3499.0, closing=False, message="已报", market=False, price_text=None):
    return {"159": number, "account": account, "exchange": "SHFE", "code": code, "direction": direction,
            "closing": closing, "hedge": hedge, "price": price,
            "priceText": price_text if price_text is not None else "%g" % price, "market": market,
            "quantity": quantity, "filled": filled, "status": status, "message": message}


def position(direction="0", quantity=1, average=3480.0, account=F1, code="rb2701", hedge="1", frozen=0):
    return {"account": account, "exchange": "SHFE", "code": code, "direction": direction, "hedge": hedge,
            "quantity": quantity, "frozen": frozen, "average": average, "margin": 0.0}


def book(orders=(), positions=(), contracts=None, available=100000.0, current=F1):
    return {"current": current,
            "accounts": [{"EAccountID": F1, "balance": 1e6, "available": available, "frozen": 0.0},
                         {"EAccountID": F2, "balance": 1e5, "available": 5000.0, "frozen": 0.0}],
            "orders": list(orders), "positions": list(positions),
            "contracts": contracts if contracts is not None else [contract()]}


VIEW = {"contract": "rb2701", "priceType": "1", "priceText": "对手价", "ticks": 1, "hedge": "1"}


class PendingTest(unittest.TestCase):
    def test_sums_what_the_live_orders_of_the_panel_still_rest_with(self):
        cases = [
            # (orders, caption of 挂买, caption of 挂卖)
            ([], "挂买 --", "挂卖 --"),
            ([order("1", quantity=3), order("2", quantity=4), order("3", "1", quantity=2)], "挂买 7", "挂卖 2"),
            ([order("1", quantity=5, filled=2, status="partial")], "挂买 3", "挂卖 --"),
            ([order("1", status="filled", filled=1), order("2", status="cancelled"), order("3", status="rejected")],
             "挂买 --", "挂卖 --"),
            ([order("1", account=F2), order("2", hedge="3"), order("3", code="rb2705")], "挂买 --", "挂卖 --"),
            ([order("1", code="RB2701", quantity=2)], "挂买 2", "挂卖 --"),
        ]
        for orders, buy, sell in cases:
            shown = figures.figures(book(orders, contracts=[contract(), contract("rb2705")]), VIEW)
            self.assertEqual((shown[9028]["caption"], shown[9029]["caption"]), (buy, sell), orders)


class PositionTest(unittest.TestCase):
    def test_lots_and_profit_per_side(self):
        cases = [
            # (positions, contract, long label, short label)
            ([], contract(), ("持买 --", " --", figures.BLACK), ("持卖 --", " --", figures.BLACK)),
            ([position(quantity=3, average=3500.0)], contract(),
             ("持买 3", " 0.00", figures.PROFIT_NOT_POSITIVE), ("持卖 --", " --", figures.BLACK)),
            # 3 lots bought at 3480, marked at 3500, 10 a point: +600
            ([position(quantity=3)], contract(), ("持买 3", " +600.00", figures.PROFIT_POSITIVE), None),
            ([position("1", 2, 3510.0)], contract(), None, ("持卖 2", " +200.00", figures.PROFIT_POSITIVE)),
            ([position("1", 2, 3490.0)], contract(), None, ("持卖 2", " -200.00", figures.PROFIT_NOT_POSITIVE)),
            # no last price: marked at the previous settlement
            ([position(quantity=1, average=3470.5)], contract(last=0), ("持买 1", " +95.00", figures.PROFIT_POSITIVE),
             None),
            # prices that may go negative get no estimate
            ([position(quantity=2)], contract(negative=True), ("持买 2", "--", figures.PROFIT_POSITIVE), None),
            # a fractional multiplier counts as its whole part; the other
            # account's, the other hedge flag's and empty positions do not count
            ([position(quantity=1, average=3499.0), position(quantity=4, account=F2), position(quantity=2, hedge="3"),
              position("1", 0)], contract(multiplier=2.5),
             ("持买 1", " +2.00", figures.PROFIT_POSITIVE), ("持卖 --", " --", figures.BLACK)),
        ]
        for positions, c, long_label, short_label in cases:
            shown = figures.figures(book(positions=positions, contracts=[c]), VIEW)
            for label, want in ((9019, long_label), (9021, short_label)):
                if want is not None:
                    got = (shown[label]["caption"], shown[label]["value"], shown[label]["colour"])
                    self.assertEqual(got, want, positions)


class MarginTest(unittest.TestCase):
    UNDER = contract("m2705", "DCE", multiplier=10, rate=0.1, settle=3000)

    def option(self, kind, strike, settle=50, under_settle=3000, rate=0.1):
        under = copy.deepcopy(self.UNDER)
        under["quote"]["preSettle"] = under_settle
        c = contract("m2705-C-3100", "DCE", multiplier=10, rate=rate, settle=settle,
                     option={"underlying": "m2705", "type": kind, "strike": strike})
        return c, [c, under]

    def test_one_lots_margin(self):
        cases = [
            ("future", contract(rate=0.1, multiplier=10, last=3500), "3500"),
            ("truncated", contract(rate=0.1, multiplier=5, last=3501), "1750"),
            ("hedge flag's rate", contract(rate=0.1, rates={"1": 0.05}, last=3500), "1750"),
            # 520.3 x 1000 x 8 % is 41624; in doubles 41623.99999999999
            ("whole", contract(divisor=10, tick=0.1, multiplier=1000, rate=0.08, last=5203), "41624"),
            ("no rate", contract(rate=1e-13), "--"),
            ("no last price", contract(last=0), "--"),
            ("negative prices", contract(negative=True), "--"),
        ]
        for name, c, want in cases:
            shown = figures.figures(book(contracts=[c]), VIEW)
            self.assertEqual(shown[9037]["caption"], "每手保证金约：" + want, name)

    def test_an_options_margin(self):
        cases = [
            # (type, strike, option's settlement, underlying's, margin)
            ("call out of the money", -1, 3100, 50, 3000, "3000"),
            ("put in the money", 1, 3100, 50, 3000, "3500"),
            ("deep out of the money", -1, 4000, 50, 3000, "2000"),
            ("type 0", 0, 4000, 50, 3000, "3500"),
            ("no settlement", -1, 3100, 0, 3000, "--"),
            ("underlying without one", -1, 3100, 50, 0, "--"),
        ]
        for name, kind, strike, settle, under_settle, want in cases:
            c, contracts = self.option(kind, strike, settle, under_settle)
            view = dict(VIEW, contract=c["code"])
            shown = figures.figures(book(contracts=contracts), view)
            self.assertEqual(shown[9037]["caption"], "每手保证金约：" + want, name)
        c, contracts = self.option(-1, 3100)
        shown = figures.figures(book(contracts=[c]), dict(VIEW, contract=c["code"]))
        self.assertEqual(shown[9037]["caption"], "每手保证金约：--", "no underlying")


class MaxOpenTest(unittest.TestCase):
    def test_prices_of_the_price_types(self):
        c = contract(tick=1, bid=3499, ask=3501, last=3500, up=3503, down=3497)
        cases = [
            # (side, price type, typed text, ticks, price)
            ("0", "1", "", 1, 3502.0), ("1", "1", "", 1, 3498.0), ("0", "1", "", 0, 3501.0),
            ("0", "4", "", 1, 3500.0), ("1", "4", "", 2, 3499.0), ("0", "5", "", 0, 3500.0),
            ("0", "1", "", 3, 3503.0), ("1", "1", "", 5, 3497.0),  # held inside the limits
            ("0", "d", "", 2, 3503.0), ("1", "i", "", 2, 3497.0), ("0", None, "3456", 2, 3456.0),
            ("0", None, "x", 0, None),
        ]
        for side, price_type, typed, ticks, want in cases:
            self.assertEqual(figures.order_price(side, price_type, typed, ticks, c), want,
                             (side, price_type, typed, ticks))
        self.assertIsNone(figures.order_price("0", "1", "", 1, contract(ask=0)))

    def test_the_exchanges_answer(self):
        c = contract(multiplier=10, rate=0.1, rates={"3": 0.05})
        cases = [
            # (available funds, hedge, price, lots)
            (100000.0, "1", 3502.0, 28), (100000.0, "3", 3502.0, 57), (350.2, "1", 350.2, 1),
            (350.1, "1", 350.2, 0), (-5.0, "1", 3502.0, 0), (100000.0, "1", None, 0),
            (1e12, "1", 1.0, figures.MAX_LOTS),
        ]
        for funds, hedge, price, want in cases:
            self.assertEqual(figures.max_open(book(available=funds), F1, c, hedge, price), want, (funds, hedge, price))
        self.assertEqual(figures.max_open(book(), {"AccountID": "gone"}, c, "1", 3502.0), 0)

    def test_what_the_panel_may_show_after_each_step(self):
        truth = figures.MaxOpenTruth()
        before = book(available=100000.0)
        moved = copy.deepcopy(before)
        moved["contracts"][0]["quote"]["ask"] = 3601
        spent = copy.deepcopy(moved)
        spent["accounts"][0]["available"] = 90000.0
        # (book, panel step, queried, allowed (buy, sell) answers)
        steps = [
            (before, True, False, {(28, 28)}),
            (moved, False, False, {(28, 28), (27, 28)}),  # the market moved: the old answer may stay
            (moved, True, False, {(28, 28), (27, 28)}),  # a key that changed nothing
            (moved, True, True, {(27, 28)}),  # the query asks again
            (before, False, False, {(27, 28), (28, 28)}),
            (spent, True, False, {(24, 25)}),  # the panel's own step spent funds
        ]
        for number, (state, panel, queried, want) in enumerate(steps):
            self.assertEqual(truth.step(state, VIEW, panel, queried), want, f"step {number}")


class ListTest(unittest.TestCase):
    def test_cells_as_the_terminal_writes_them(self):
        whole, tenths = contract(), dict(contract(divisor=10, tick=0.2), decimals=1)
        self.assertEqual(figures.order_cells(order("00000007", "1", 3, 1, "partial", price=90.5, closing=True,
                                                   message="部分成交"), dict(whole, decimals=1)),
                         {"委托号": "00000007", "合约": "rb2701", "买卖": "卖", "开平": "平", "价格": "90.5",
                          "数量": "3", "成交": "1", "状态": "部分成交", "说明": "部分成交"})
        prices = [
            (order("1", price=3501.0), whole, "3501"),
            (order("1", price=3903.0), tenths, "3903.0"),
            (order("1", price=123456.4), tenths, "123456.4"),
            (order("1", price=3901.75), tenths, "3901.75"),  # refused off the tick: the very price
            (order("1", price=0.0, price_text="3400"), tenths, "3400.0"),  # refused before it was read
            (order("1", market=True), tenths, "市价"),
            (order("1", price=0.0, price_text="对手价"), whole, "对手价"),
            (order("1", price=0.0, price_text=""), whole, "--"),
            (order("1", price=3480.5), None, "3480.5"),
        ]
        for o, c, want in prices:
            self.assertEqual(figures.order_cells(o, c)["价格"], want, o)
        for status, text in figures.STATUS_TEXT.items():
            self.assertEqual(figures.order_cells(order("1", status=status), whole)["状态"], text)
        self.assertEqual(figures.position_cells(position("1", 5, 3480.125, hedge="3", frozen=2), whole),
                         {"合约": "rb2701", "方向": "空", "投保": "保值", "数量": "5", "可用": "3", "均价": "3480"})
        for hedge, average, c, texts in [("1", 3902.8, tenths, ("投机", "3902.8")), ("2", 3500.75, whole, ("套利", "3501")),
                                         ("9", 3480.125, None, ("9", "3480.12"))]:
            cells = figures.position_cells(position(hedge=hedge, average=average), c)
            self.assertEqual((cells["投保"], cells["均价"]), texts)

    def test_differences_are_named(self):
        columns = ["合约", "方向", "投保", "数量", "可用", "均价"]
        rows = [figures.position_cells(position(), contract())]
        shown = {"columns": columns, "count": 1, "rows": [["rb2701", "多", "投机", "1", "1", "3480"]]}
        self.assertIsNone(figures.list_differences("positions", shown, rows))
        wrong = dict(shown, rows=[["rb2701", "多", "投机", "1", "0", "3480"]])
        self.assertIn("positions row 1 可用: shown '0', the book gives '1'", figures.list_differences("positions", wrong, rows))
        self.assertIn("2 rows shown", figures.list_differences("positions", dict(shown, count=2), rows))
        latency = {"columns": ["委托号", "延迟"], "count": 1, "rows": [["1", "0.7"]]}
        self.assertIsNone(figures.list_differences("orders", latency, [{"委托号": "1", "延迟": ""}]))


def panel_line(shown):
    items = [{"id": 9007, "text": "rb2701"}, {"id": 17222, "text": "对手价"}]
    for label, parts in shown.items():
        items.append({"id": label, "parts": [{"text": parts["caption"], "colour": "#FF0000"},
                                             {"text": parts.get("value", ""), "colour": parts.get("colour", "")}]})
    return {"ev": "panel", "open": True, "items": items}


def main_line(state):
    orders = [figures.order_cells(o, figures.find_contract(state, o["code"])) for o in state["orders"]]
    positions = [figures.position_cells(p, figures.find_contract(state, p["code"])) for p in state["positions"]]
    order_columns = ["委托号", "合约", "买卖", "开平", "价格", "数量", "成交", "状态", "延迟", "说明"]
    position_columns = ["合约", "方向", "投保", "数量", "可用", "均价"]
    return {"ev": "main",
            "orders": {"columns": order_columns, "count": len(orders),
                       "rows": [[r.get(c, "") for c in order_columns] for r in orders]},
            "positions": {"columns": position_columns, "count": len(positions),
                          "rows": [[r[c] for c in position_columns] for r in positions]}}


class StepTest(unittest.TestCase):
    STATE = book([order("00000001", quantity=2)], [position(quantity=3)])

    def consistent(self):
        shown = figures.figures(self.STATE, VIEW, figures.max_open_pair(self.STATE, VIEW))
        return panel_line(shown), main_line(self.STATE)

    def test_a_panel_that_shows_the_book_passes(self):
        panel, main = self.consistent()
        view = figures.panel_view(panel, 1, "1")
        self.assertEqual(view, VIEW)
        self.assertIsNone(figures.check_step(self.STATE, panel, main, view, {figures.max_open_pair(self.STATE, VIEW)}))

    def test_every_figure_that_differs_is_named(self):
        cases = [
            # (label, part, wrong text, what the failure names)
            (9028, "caption", "挂买 1", "挂买 caption"), (9029, "caption", "挂卖 2", "挂卖 caption"),
            (9019, "caption", "持买 2", "持买 caption"), (9019, "value", " +1.00", "持买 value"),
            (9019, "colour", "#007D00", "持买 colour"), (9021, "value", "", "持卖 value"),
            (9037, "caption", "每手保证金约：3499", "保证金 caption"), (9026, "caption", "买开≤1", "买开/卖开"),
            (9027, "caption", "卖开 --", "买开/卖开"),
        ]
        allowed = {figures.max_open_pair(self.STATE, VIEW)}
        for label, part, text, named in cases:
            panel, main = self.consistent()
            for item in panel["items"]:
                if item["id"] == label:
                    item["parts"][0 if part == "caption" else 1]["text" if part != "colour" else "colour"] = text
            failure = figures.check_step(self.STATE, panel, main, VIEW, allowed)
            self.assertIsNotNone(failure, named)
            self.assertTrue(failure.startswith(named), failure)
        panel, main = self.consistent()
        main["orders"]["rows"][0][7] = "全部成交"
        self.assertIn("orders row 1 状态", figures.check_step(self.STATE, panel, main, VIEW, allowed))
        main = main_line(book())
        self.assertIn("orders: 0 rows shown", figures.check_step(self.STATE, panel, main, VIEW, allowed))


class JournalTest(unittest.TestCase):
    """The driver's check of a whole journal names the seed, the step and its
    commands at the first difference."""

    def journal(self, books):
        lines = []
        for state in books:
            shown = figures.figures(state, VIEW, figures.max_open_pair(state, VIEW))
            lines += [dict(state, ev="book"), main_line(state), {"ev": "order"}, panel_line(shown)]
        return lines

    def check(self, lines, plan, keep=None):
        check = drive.SessionCheck(5, plan, keep)
        for number, line in enumerate(lines, 1):
            check.feed(number, line if isinstance(line, str) else json.dumps(line, ensure_ascii=False) + "\n")
        return check.finish()

    PLAN = [{"kind": "setup", "text": "the setup", "ticks": 1},
            {"kind": "send", "text": "key Ctrl+F1 (buy open)", "ticks": 1},
            {"kind": "market", "text": "quote rb2701 {}", "ticks": 1}]

    def test_a_session_that_follows_the_book_passes(self):
        states = [book(), book([order("00000001")]), book([order("00000001", status="filled", filled=1)],
                                                          [position(average=3501.0)])]
        self.assertIsNone(self.check(self.journal(states), self.PLAN))

    def test_the_first_difference_names_its_step(self):
        states = [book(), book([order("00000001")]), book()]
        lines = self.journal(states)
        lines[4]["orders"].append(order("00000002"))  # the book of step 1 has an order the panel never heard of
        failure = self.check(lines, self.PLAN)
        self.assertTrue(failure.startswith("seed 5 step 1 (key Ctrl+F1 (buy open)): 挂买 caption"), failure)
        host = self.journal(states)
        host.insert(9, {"ev": "log", "routine": "host", "text": "a handler failed"})
        self.assertEqual(self.check(host, self.PLAN),
                         "seed 5 step 2 (quote rb2701 {}): the terminal journalled a failure: a handler failed")
        self.assertEqual(self.check(self.journal(states)[:8], self.PLAN), "seed 5: 2 of 3 steps journalled")
        self.assertEqual(self.check(self.journal(states)[:5] + ["{\"ev\""], self.PLAN),
                         "journal line 6 is not JSON: {\"ev\"")

    def test_only_the_failing_steps_snapshots_are_kept(self):
        states = [book(), book([order("00000001")]), book([order("00000001")]), book([order("00000001")])]
        plan = self.PLAN + [{"kind": "market", "text": "quote rb2701 {}", "ticks": 1}]
        lines = self.journal(states)
        lines[12]["orders"] = []  # the book of step 3 lost the order the panel still shows
        keep = io.StringIO()
        self.assertTrue(self.check(lines, plan, keep).startswith("seed 5 step 3 "))
        kept = [json.loads(text)["ev"] for text in keep.getvalue().splitlines()]
        self.assertEqual(kept, ["order", "order", "book", "main", "order", "panel", "book", "main", "order", "panel"])

    def test_the_scenario_is_the_same_for_a_seed_and_has_every_kind(self):
        kinds = {k for k, _, _ in drive.KINDS}
        first, plan = drive.generate(11, 400, kinds)
        again, _ = drive.generate(11, 400, kinds)
        self.assertEqual(first, again)
        self.assertEqual({step["kind"] for step in plan[1:]}, kinds)
        for step in plan:
            self.assertEqual(first[step["last"] - 3:step["last"]], drive.SNAPSHOT, step)
        _, left_out = drive.generate(11, 400, kinds - set(drive.AWAITING_FIX))
        self.assertFalse({step["kind"] for step in left_out[1:]} & set(drive.AWAITING_FIX))


if __name__ == "__main__":
    unittest.main()
