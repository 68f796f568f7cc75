"""What the keyboard order panel and the terminal's lists should show, worked
out from the exchange's book (the journal's `book` line) alone, and the check
of one step of a session against it.

The book holds the accounts' funds, every order and position as the exchange
keeps them and the contracts with their raw quotes. From the panel this
module takes only what the trader chose there: the contract (the selector's
text) and the price type (the price input's text); from the session the
hedge flag and the over-price ticks of the order settings.

The rules:

- 挂买/挂卖: the lots still open in the live orders of the current account on
  the panel's contract and hedge flag, per side; "--" for none.
- 持买/持卖: the lots of those positions per side, with the profit at the
  last price (the previous settlement while there is none, the previous close
  for securities) against the average price, times the lots and the
  multiplier (whole); "--" without an estimate (a contract whose prices may
  go negative), " --" without a position.
- 买开/卖开: the exchange's answer to "how many lots could be opened": the
  account's available funds over one lot's margin (price times multiplier
  times the margin rate of the hedge flag) at the price the panel's price
  type gives on that side, the over-price ticks added against the trader and
  held inside the day's limits.
- 每手保证金约: one lot's margin, truncated to a whole number: the last price
  times the multiplier times the rate for a future; for an option its
  previous settlement times the underlying's multiplier, plus the larger of
  the underlying's margin (its previous settlement, multiplier and the
  option's rate) less half the out-of-the-money amount, and half that margin.
- The order and position lists: every order and position of the book, in
  the book's order, each cell as the terminal writes it: prices with their
  contract's decimals (more for a price off the tick), 均价 rounded to them,
  投保 in words.

买开/卖开 answer a query: they need not follow the market, positions and
orders from elsewhere, funds given by a login, nor a change of price type
between queries. After a step of the panel's own (a key, a contract chosen, an
account switched, settings) that changed the account, the contract or the
account's available funds they must be the answer for the book as it is now;
after any other step they may still show any answer they could have shown
since then (MaxOpenTruth keeps those).
"""
import math
import re
from fractions import Fraction

BUY, SELL = "0", "1"
LIVE = ("pending", "partial")
STATUS_TEXT = {"pending": "未成交", "partial": "部分成交", "filled": "全部成交", "cancelled": "已撤单",
               "rejected": "已拒绝"}
# The price input's names of the price types the panel offers.
PRICE_TYPES = {"对手价": "1", "挂单价": "4", "最新价": "5", "涨停价": "d", "跌停价": "e", "停板价": "i"}
# The host's cap on one order's lots, which its maximum-open answer keeps to.
MAX_LOTS = 1000000
PROFIT_POSITIVE, PROFIT_NOT_POSITIVE, BLACK = "#FF0000", "#007D00", "#000000"
# The lists' cell that differs between runs: the latency a hot key's order measured.
UNCHECKED_COLUMNS = {"延迟"}


def same_code(a, b):
    return a.upper() == b.upper()


def find_contract(book, code, exchange=None):
    for c in book["contracts"]:
        if same_code(c["code"], code) and (exchange is None or same_code(c["exchange"], exchange)):
            return c
    return None


def find_account(book, account_id):
    for a in book["accounts"]:
        if a["EAccountID"] == account_id:
            return a
    return None


def margin_rate(contract, hedge):
    return contract["marginRates"].get(hedge, contract["marginRate"])


def exact(number):
    """A figure of the book as the decimal it was written as (0.08, not the
    double nearest to it)."""
    return Fraction(repr(float(number))) if isinstance(number, float) else Fraction(number)


def _holds(record, account, contract, hedge):
    return (record["account"] == account and same_code(record["code"], contract["code"])
            and same_code(record["exchange"], contract["exchange"]) and record["hedge"] == hedge)


def pending_lots(book, account, contract, hedge):
    """(buy, sell): the lots the live orders still rest with."""
    sums = {BUY: 0, SELL: 0}
    for o in book["orders"]:
        if o["status"] in LIVE and _holds(o, account, contract, hedge):
            sums[o["direction"]] += o["quantity"] - o["filled"]
    return sums[BUY], sums[SELL]


def mark_price(contract):
    q = contract["quote"]
    fallback = q["preClose"] if contract["securities"] else q["preSettle"]
    raw = q["last"] if q["last"] != 0 else fallback
    return raw / contract["divisor"]


def holdings(book, account, contract, hedge):
    """{side: (lots, profit)}, profit None without an estimate."""
    held = [p for p in book["positions"] if p["quantity"] > 0 and _holds(p, account, contract, hedge)]
    lots = {BUY: 0, SELL: 0}
    profit = {BUY: None, SELL: None}
    if held and not contract["allowsNegative"] and contract["divisor"] > 0:
        profit = {BUY: 0.0, SELL: 0.0}
    mark = mark_price(contract)
    multiplier = int(contract["multiplier"])
    for p in held:
        side = BUY if p["direction"] == BUY else SELL
        lots[side] += p["quantity"]
        if profit[side] is not None:
            gain = mark - p["average"] if side == BUY else p["average"] - mark
            profit[side] += gain * p["quantity"] * multiplier
    return {side: (lots[side], profit[side]) for side in (BUY, SELL)}


def order_price(direction, price_type, typed, ticks, contract):
    """The price an order of that side is sent at, None without one."""
    if price_type is None:
        try:
            return float(typed)
        except ValueError:
            return None
    q = contract["quote"]
    buy = direction == BUY
    extra, at_limit = 0, False
    if price_type in ("1", "2", "3"):
        raw = q["ask"] if buy else q["bid"]
        extra = {"1": 0, "2": 1, "3": 2}[price_type]
    elif price_type in ("4", "j"):
        raw = q["bid"] if buy else q["ask"]
        extra = 1 if price_type == "j" else 0
    elif price_type == "5":
        raw = q["last"]
    elif price_type in ("d", "e", "i"):
        at_limit = True
        raw = {"d": q["upperLimit"], "e": q["lowerLimit"]}.get(price_type)
        if raw is None:
            raw = q["upperLimit"] if buy else q["lowerLimit"]
    else:
        return None
    if raw == 0:
        return None
    divisor = contract["divisor"]
    price = raw / divisor
    if not at_limit:
        price += (1 if buy else -1) * (ticks + extra) * contract["tick"]
        if q["upperLimit"] != 0 and price > q["upperLimit"] / divisor:
            price = q["upperLimit"] / divisor
        if q["lowerLimit"] != 0 and price < q["lowerLimit"] / divisor:
            price = q["lowerLimit"] / divisor
    return price


def max_open(book, account, contract, hedge, price):
    """The exchange's answer: whole lots the available funds open at price."""
    funds = find_account(book, account)
    if funds is None or price is None or price == 0.0:
        return 0
    per_lot = abs(price) * contract["multiplier"] * margin_rate(contract, hedge)
    if not per_lot > 1e-9:
        return 0
    lots = math.floor(funds["available"] / per_lot + 1e-9)
    return 0 if lots <= 0 else min(lots, MAX_LOTS)


def margin_per_lot(book, contract, hedge):
    """One lot's margin as a whole number, None when none can be estimated."""
    rate = exact(margin_rate(contract, hedge))
    if abs(rate) < Fraction(1, 10 ** 12):
        return None
    q = contract["quote"]
    option = contract.get("option")
    if option is not None:
        under = find_contract(book, option["underlying"], contract["exchange"])
        if under is None or q["preSettle"] == 0 or under["quote"]["preSettle"] == 0:
            return None
        multiplier = exact(under["multiplier"])
        settle = Fraction(under["quote"]["preSettle"], under["divisor"])
        under_margin = multiplier * settle * rate
        strike = Fraction(option["strike"], contract["divisor"])
        otm = max(strike - settle, 0) if option["type"] < 0 else max(settle - strike, 0) if option["type"] > 0 else 0
        part = max(under_margin - otm * multiplier / 2, under_margin / 2)
        premium = Fraction(q["preSettle"], contract["divisor"]) * multiplier
        return math.trunc(premium + part)
    if contract["allowsNegative"] or q["last"] == 0:
        return None
    return math.trunc(Fraction(q["last"], contract["divisor"]) * exact(contract["multiplier"]) * rate)


def open_caption(side, lots):
    return ("买开" if side == BUY else "卖开") + f"≤{lots}"


def figures(book, view, max_open_pair=None):
    """{label id: {"caption": text, "value": text?, "colour": colour?}} for
    the panel on view: {"contract", "priceType" (a code, or None for a typed
    price), "priceText", "ticks", "hedge"}. The captions of 买开/卖开 are left
    out unless max_open_pair gives them."""
    account = book["current"]
    contract = find_contract(book, view["contract"])
    hedge = view["hedge"]
    buy, sell = pending_lots(book, account, contract, hedge)
    shown = {
        9028: {"caption": f"挂买 {buy}" if buy > 0 else "挂买 --"},
        9029: {"caption": f"挂卖 {sell}" if sell > 0 else "挂卖 --"},
    }
    for side, label, name in ((BUY, 9019, "持买"), (SELL, 9021, "持卖")):
        lots, profit = holdings(book, account, contract, hedge)[side]
        if lots <= 0:
            shown[label] = {"caption": f"{name} --", "value": " --", "colour": BLACK}
        elif profit is None:
            shown[label] = {"caption": f"{name} {lots}", "value": "--", "colour": PROFIT_POSITIVE}
        else:
            text = f" +{profit:.2f}" if profit > 0 else f" {profit:.2f}"
            shown[label] = {"caption": f"{name} {lots}", "value": text,
                            "colour": PROFIT_POSITIVE if profit > 0 else PROFIT_NOT_POSITIVE}
    margin = margin_per_lot(book, contract, hedge)
    shown[9037] = {"caption": "每手保证金约：" + ("--" if margin is None else str(margin))}
    if max_open_pair is not None:
        shown[9026] = {"caption": open_caption(BUY, max_open_pair[0])}
        shown[9027] = {"caption": open_caption(SELL, max_open_pair[1])}
    return shown


def max_open_pair(book, view):
    """(buy, sell): the exchange's answers for the panel's price type now."""
    account = book["current"]
    contract = find_contract(book, view["contract"])
    answers = []
    for side in (BUY, SELL):
        price = order_price(side, view["priceType"], view["priceText"], view["ticks"], contract)
        answers.append(max_open(book, account, contract, view["hedge"], price))
    return tuple(answers)


# ---- the lists ------------------------------------------------------------

HEDGE_TEXT = {"1": "投机", "2": "套利", "3": "保值"}
NUMBER = re.compile(r"[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?")


def price_text(price, contract):
    """A price with the contract's decimals, or more where those would not
    show the very price (an order refused off the tick)."""
    for decimals in range(contract["decimals"] if contract else 0, 18):
        text = "%.*f" % (decimals, price)
        if float(text) == price:
            return text
    return repr(price)


def _price_cell(order, contract):
    if order["market"]:
        return "市价"
    if order["price"] != 0.0:
        return price_text(order["price"], contract)
    # Sent with a number the exchange did not come to read.
    sent = float(order["priceText"]) if NUMBER.fullmatch(order["priceText"]) else 0.0
    if sent != 0.0 and math.isfinite(sent):
        return price_text(sent, contract)
    return order["priceText"] or "--"


def order_cells(order, contract):
    return {"委托号": order["159"], "合约": order["code"], "买卖": "买" if order["direction"] == BUY else "卖",
            "开平": "平" if order["closing"] else "开", "价格": _price_cell(order, contract),
            "数量": str(order["quantity"]), "成交": str(order["filled"]), "状态": STATUS_TEXT[order["status"]],
            "说明": order["message"]}


def position_cells(position, contract):
    decimals = contract["decimals"] if contract else 2
    return {"合约": position["code"], "方向": "多" if position["direction"] == BUY else "空",
            "投保": HEDGE_TEXT.get(position["hedge"], position["hedge"]), "数量": str(position["quantity"]),
            "可用": str(position["quantity"] - position["frozen"]), "均价": "%.*f" % (decimals, position["average"])}


def list_differences(name, shown, expected_rows):
    """The first difference between a list of the main line and the rows the
    book gives (dicts by column heading), as a text, or None."""
    columns = shown["columns"]
    rows = shown["rows"]
    if shown["count"] != len(expected_rows) or len(rows) != len(expected_rows):
        return f"{name}: {shown['count']} rows shown ({len(rows)} read), the book has {len(expected_rows)}"
    for index, (row, expected) in enumerate(zip(rows, expected_rows)):
        for column, cell in zip(columns, row):
            if column in UNCHECKED_COLUMNS or column not in expected:
                continue
            if cell != expected[column]:
                return (f"{name} row {index + 1} {column}: shown {cell!r}, the book gives {expected[column]!r}"
                        f" (row {row})")
        missing = [c for c in expected if c not in columns]
        if missing:
            return f"{name}: no column {missing[0]}"
    return None


# ---- one step -------------------------------------------------------------

def panel_view(panel, ticks, hedge):
    """What the trader chose on the panel, read from its `panel` line."""
    items = {}
    for item in panel.get("items", []):
        items.setdefault(item.get("id"), item)
    contract = items.get(9007, {}).get("text", "")
    price_text = ""
    for item in panel.get("items", []):
        if item.get("id") == 17222:
            price_text = item.get("text", "")
    return {"contract": contract, "priceType": PRICE_TYPES.get(price_text), "priceText": price_text,
            "ticks": ticks, "hedge": hedge}


def shown_labels(panel):
    shown = {}
    for item in panel.get("items", []):
        parts = item.get("parts")
        if parts:
            shown[item["id"]] = {"caption": parts[0]["text"], "value": parts[1]["text"] if len(parts) > 1 else "",
                                 "colour": parts[1]["colour"] if len(parts) > 1 else ""}
    return shown


LABEL_NAMES = {9026: "买开", 9027: "卖开", 9028: "挂买", 9029: "挂卖", 9019: "持买", 9021: "持卖", 9037: "保证金"}


class MaxOpenTruth:
    """The 买开/卖开 answers the panel may show after each step."""

    def __init__(self):
        self.allowed = set()
        self.last = None  # (account, contract, available funds) after the last step

    @staticmethod
    def _inputs(book, view):
        funds = find_account(book, book["current"])
        return (repr(book["current"]), view["contract"].upper(), None if funds is None else funds["available"])

    def step(self, book, view, panel_step, queried=False):
        """After a step: panel_step for the panel's own steps, queried when the
        step asked for the figures. Answers the set allowed now."""
        answer = max_open_pair(book, view)
        inputs = self._inputs(book, view)
        if not self.allowed or queried or (panel_step and inputs != self.last):
            self.allowed = {answer}
        else:
            self.allowed.add(answer)
        self.last = inputs
        return self.allowed


def check_step(book, panel, main, view, allowed_max_open):
    """The first difference of a step as a text, or None."""
    if not panel.get("open"):
        return "the panel is not open"
    contract = find_contract(book, view["contract"])
    if contract is None:
        return f"the panel's contract {view['contract']!r} is not in the book"
    if find_account(book, book["current"]) is None:
        return "no current account in the book"
    shown = shown_labels(panel)
    expected = figures(book, view)
    for label, want in expected.items():
        have = shown.get(label)
        if have is None:
            return f"{LABEL_NAMES[label]}: the panel shows no label {label}"
        for part, text in want.items():
            if have[part] != text:
                return (f"{LABEL_NAMES[label]} {part}: the panel shows {have[part]!r}, "
                        f"the exchange's book gives {text!r}")
    captions = (shown.get(9026, {}).get("caption"), shown.get(9027, {}).get("caption"))
    allowed = sorted(allowed_max_open)
    if not any(captions == (open_caption(BUY, b), open_caption(SELL, s)) for b, s in allowed):
        wanted = " or ".join(f"{open_caption(BUY, b)} {open_caption(SELL, s)}" for b, s in allowed)
        return f"买开/卖开: the panel shows {captions[0]!r} {captions[1]!r}, the exchange answers {wanted}"
    by_key = {(c["exchange"].upper(), c["code"].upper()): c for c in book["contracts"]}

    def contract_of(record):
        return by_key.get((record["exchange"].upper(), record["code"].upper()))

    for name, rows in (("orders", [order_cells(o, contract_of(o)) for o in book["orders"]]),
                       ("positions", [position_cells(p, contract_of(p)) for p in book["positions"]])):
        difference = list_differences(name, main[name], rows)
        if difference:
            return difference
    return None
