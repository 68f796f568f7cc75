#!/usr/bin/env python3
"""A seeded random session through the terminal program, checked after every
step against the exchange's own book (tests/truth/figures.py has the rules):
every figure of the keyboard order panel and every row of the terminal's order
and position lists.

    tests/truth/drive.py TERMINAL_DIR [--seeds 1,2,3] [--steps 300] [--include KINDS|all] [--out DIR]

Each seed is one run of zrt-terminal.exe with a generated scenario: after every
step `book` journals the exchange's book, `show main` the lists and `show` the
panel. The first difference fails the seed, named by the seed, the step's
number and its commands. One line per seed; exit 1 when any failed.

Run inside a Wine session (scripts/wine-session). The scenario of each seed
stays in DIR (default build/truth), with its journal but for the book, main
and panel lines of the steps that passed.
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures  # noqa: E402

# Step kinds the panel does not follow yet, left out of a run unless --include
# names them. None at present: a kind found to show a figure that is not true
# is named here until its mend lands, so the runs stay green meanwhile and say
# what they leave out.
AWAITING_FIX = ()

ACCOUNTS = [{"67": "8", "AccountID": "F1"}, {"67": "8", "AccountID": "F2"}]
FUNDS = [1000000, 400000]
HEDGE = "1"

# Contracts the session trades: exchange, tick, decimals, multiplier, margin
# rate and the price it starts at (the session quotes them all first).
FUTURES = {
    "rb2701": ("SHFE", 1, 0, 10, 0.1, 3500),
    "cu2702": ("SHFE", 10, 0, 5, 0.12, 72000),
    "IF2701": ("CFFEX", 0.2, 1, 300, 0.12, 3900.2),
    "sc2702": ("INE", 0.1, 1, 1000, 0.15, 520.3),
    "m2705": ("DCE", 1, 1, 10, 0.08, 2950),
    "m2709": ("DCE", 1, 1, 10, 0.08, 2990),
}
MONTHS = ["2705", "2709"]
STRIKES = [2800, 2900, 3000, 3100]


def premium(month, side, strike):
    # Near the terminal's own series: intrinsic value plus time value.
    intrinsic = 2950 - strike if side == "C" else strike - 2950
    return max(intrinsic, 0) + 40 + (30 if month == "2709" else 0)


OPTIONS = {f"m{month}-{side}-{strike}": ("DCE", 0.5, 1, 10, 0.08, premium(month, side, strike))
           for month in MONTHS for side in "CP" for strike in STRIKES}
CONTRACTS = dict(FUTURES, **OPTIONS)
UNDERLYINGS = {f"m{month}" for month in MONTHS}
# A future the terminal does not list, defined by the session: its prices land
# on margins of whole numbers that doubles miss (the exact-margin steps).
EXACT_MARGIN = "bc2703"
CONTRACTS[EXACT_MARGIN] = ("INE", 0.1, 1, 1000, 0.08, 520.4)
SELECTABLE_OPTIONS = ["m2705-C-2900", "m2705-P-3000", "m2709-C-3100", "m2709-P-2800"]
SELECTABLE = ["rb2701", "cu2702", "IF2701", "sc2702", "m2705", "m2709"] + SELECTABLE_OPTIONS

ALT, CTRL = 1, 2
BUY, SELL, OPEN, CLOSE, AUTO = 48, 49, 48, 49, 50


def hot_keys(variant):
    """The hot-key table: key name -> (modifiers, virtual key, action, extra
    members, what it does, whether it asks). The second variant steps the
    quantity differently and asks before the buy."""
    buy_action, buy_asks = (16, False) if variant == 0 else (15, True)
    return {
        "Ctrl+F1": (CTRL, 0x70, buy_action, {"买卖": BUY, "开平": OPEN}, "buy open", buy_asks),
        "Ctrl+F2": (CTRL, 0x71, 16, {"买卖": SELL, "开平": OPEN}, "sell open", False),
        "Ctrl+F3": (CTRL, 0x72, 15, {"买卖": BUY, "开平": CLOSE}, "buy close", True),
        "Ctrl+F4": (CTRL, 0x73, 15, {"买卖": SELL, "开平": CLOSE}, "sell close", True),
        "Ctrl+F5": (CTRL, 0x74, 16, {"买卖": BUY, "开平": AUTO}, "buy, open or close", False),
        "Ctrl+F6": (CTRL, 0x75, 15, {"买卖": SELL, "开平": AUTO}, "sell, open or close", True),
        "Ctrl+F7": (CTRL, 0x76, 21, {}, "close the position", True),
        "Ctrl+F8": (CTRL, 0x77, 14, {}, "query the maximum open", False),
        "F1": (0, 0x70, 4, {}, "counterparty price", False),
        "F2": (0, 0x71, 5, {}, "queue price", False),
        "F3": (0, 0x72, 6, {}, "over-price", False),
        "F4": (0, 0x73, 24, {}, "last price", False),
        "F7": (0, 0x76, 7, {"增减下单数量": 2 if variant == 0 else 1}, "quantity up", False),
        "F8": (0, 0x77, 8, {"增减下单数量": 1 if variant == 0 else 2}, "quantity down", False),
        "F5": (0, 0x74, 17, {}, "cancel all", False),
        "F6": (0, 0x75, 18, {}, "cancel the latest", False),
        "F9": (0, 0x78, 19, {}, "cancel the buys", False),
        "F11": (0, 0x7A, 20, {}, "cancel the sells", False),
        "Alt+C": (ALT, 0x43, 9, {}, "call/put", False),
        "Alt+M": (ALT, 0x4D, 10, {}, "next month", False),
        "Alt+A": (ALT, 0x41, 11, {}, "at the money", False),
        "Alt+向上键": (ALT, 0x26, 12, {}, "strike up", False),
        "Alt+向下键": (ALT, 0x28, 13, {}, "strike down", False),
    }


SENDS = ["Ctrl+F1", "Ctrl+F2", "Ctrl+F3", "Ctrl+F4", "Ctrl+F5", "Ctrl+F6", "Ctrl+F7"]
PRICES = ["F1", "F2", "F2", "F3", "F4"]
QUANTITIES = ["F7", "F8", "F8"]
CANCELS = ["F5", "F6", "F9", "F11"]
OPTION_KEYS = ["Alt+C", "Alt+M", "Alt+A", "Alt+向上键", "Alt+向下键"]

# Step kinds and their weights. "panel" kinds are the panel's own steps, which
# 买开/卖开 must follow (figures.MaxOpenTruth).
KINDS = [
    ("send", 18, True), ("price", 9, True), ("quantity", 7, True), ("cancel", 10, True), ("option", 8, True),
    ("select", 6, True), ("query", 3, True), ("settings", 4, True), ("account", 4, True),
    ("exact-margin", 2, True), ("market", 18, False), ("position", 6, False), ("model", 7, False),
]
PANEL_KINDS = {kind for kind, _, panel in KINDS if panel}


def dumps(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def price_text(code, price):
    return f"{price:.{CONTRACTS[code][2]}f}"


class Session:
    """Draws the steps and keeps what it set: the quotes, the settings, the
    current account and the contract it last chose."""

    def __init__(self, seed, kinds):
        self.rng = random.Random(seed)
        self.kinds = [(k, w) for k, w, _ in KINDS if k in kinds]
        self.variant = 0
        self.ticks = 1
        self.stamp = 0
        self.current = 0
        self.chosen = "rb2701"
        self.centre = {code: spec[5] for code, spec in CONTRACTS.items()}
        self.settle = {code: spec[5] - 2 * spec[1] for code, spec in CONTRACTS.items()}
        self.rates = {code: spec[4] for code, spec in CONTRACTS.items()}

    def order_settings(self):
        record = {"超价跳数": self.ticks, "默认价格类型": "1", "默认投保标志": HEDGE, "保证金设置": self.stamp}
        return "config 公共参数下单设置 " + dumps(record)

    def hot_key_settings(self):
        rows = []
        for mods, vk, action, extra, _, _ in hot_keys(self.variant).values():
            row = {"控制键": mods, "快捷键": vk, "动作": action}
            row.update(extra)
            rows.append(row)
        return "config 公共参数键盘下单设置 " + dumps({"下单快捷键": rows})

    def quote(self, code, volumes=(100, 100), settle=False):
        spec = CONTRACTS[code]
        tick = spec[1]
        last = self.centre[code]
        fields = {"last": round(last, 4), "bid": round(last - tick, 4), "ask": round(last + tick, 4),
                  "bidVolume": volumes[0], "askVolume": volumes[1]}
        if settle:
            fields["preSettle"] = round(self.settle[code], 4)
            fields["preClose"] = round(self.settle[code], 4)
        return f"quote {code} " + dumps(fields)

    def setup(self):
        lines = []
        for account, funds in zip(ACCOUNTS, FUNDS):
            lines.append("login " + dumps({"EAccountID": account, "kind": 1, "funds": funds,
                                           "settings": {"撤单无需确认": True}}))
        lines += [self.order_settings(), self.hot_key_settings()]
        exchange, tick, decimals, multiplier, rate, _ = CONTRACTS[EXACT_MARGIN]
        lines.append("contract " + dumps({"code": EXACT_MARGIN, "exchange": exchange, "tick": tick,
                                          "decimals": decimals, "multiplier": multiplier, "marginRate": rate}))
        lines += [self.quote(code, settle=True) for code in CONTRACTS]
        lines += ["key Ctrl+X", f"select {self.chosen}"]
        return lines

    def key(self, name):
        _, _, _, _, what, asks = hot_keys(self.variant)[name]
        lines = []
        if asks:
            lines.append("answer " + ("yes" if self.rng.random() < 0.8 else "no"))
        lines.append(f"key {name}")
        return lines, f"key {name} ({what})"

    def some_contract(self):
        return self.chosen if self.rng.random() < 0.5 else self.rng.choice(list(CONTRACTS))

    def move(self, code):
        spec = CONTRACTS[code]
        tick = spec[1]
        start = spec[5]
        centre = self.centre[code] + self.rng.randint(-2, 2) * tick
        # Inside a few ticks of where it started: well within the day's limits.
        self.centre[code] = min(max(centre, start - 6 * tick), start + 6 * tick)

    def step(self):
        """(kind, lines, description) of the next step."""
        rng = self.rng
        kind = rng.choices([k for k, _ in self.kinds], [w for _, w in self.kinds])[0]
        if kind == "option" and self.chosen not in OPTIONS:
            # The series' keys do nothing off the series: go onto it first.
            kind = "select"
            self.chosen = rng.choice(SELECTABLE_OPTIONS)
            return kind, [f"select {self.chosen}"], f"select {self.chosen}"
        if kind in ("send", "price", "quantity", "cancel", "option", "query"):
            names = {"send": SENDS, "price": PRICES, "quantity": QUANTITIES, "cancel": CANCELS,
                     "option": OPTION_KEYS, "query": ["Ctrl+F8"]}[kind]
            lines, text = self.key(rng.choice(names))
            if kind == "option":
                self.chosen = rng.choice([c for c in OPTIONS])  # where it went is the panel's to say
            return kind, lines, text
        if kind == "select":
            self.chosen = rng.choice(SELECTABLE)
            return kind, [f"select {self.chosen}"], f"select {self.chosen}"
        if kind == "exact-margin":
            self.chosen = EXACT_MARGIN
            self.centre[EXACT_MARGIN] = 520.3
            lines = [self.quote(EXACT_MARGIN), f"select {EXACT_MARGIN}"]
            return kind, lines, f"{EXACT_MARGIN} at 520.3 (one lot's margin 41624)"
        if kind == "settings":
            if rng.random() < 0.5:
                self.variant = 1 - self.variant
                return kind, [self.hot_key_settings()], f"hot keys reloaded (table {self.variant})"
            self.ticks = rng.choice([t for t in (0, 1, 2) if t != self.ticks])
            return kind, [self.order_settings()], f"order settings: 超价跳数 {self.ticks}"
        if kind == "account":
            self.current = 1 - self.current
            return kind, ["account " + dumps(ACCOUNTS[self.current])], f"account {ACCOUNTS[self.current]['AccountID']}"
        if kind == "market":
            code = self.some_contract()
            self.move(code)
            settle = False
            # A new settlement for a future no option in the session rests on:
            # a settlement is the previous day's, and the series' margins are
            # worked out from their underlyings' when their own quotes move.
            if code in FUTURES and code not in UNDERLYINGS and rng.random() < 0.1:
                self.settle[code] = self.centre[code] - rng.randint(0, 4) * CONTRACTS[code][1]
                settle = True
            line = self.quote(code, (rng.randint(1, 4), rng.randint(1, 4)), settle)
            return kind, [line], line
        if kind == "position":
            code = self.some_contract()
            spec = CONTRACTS[code]
            position = {"code": code, "direction": rng.choice("01"), "hedge": "1" if rng.random() < 0.8 else "3",
                        "quantity": rng.randint(0, 5),
                        "price": float(price_text(code, self.centre[code] + rng.randint(-4, 4) * spec[1]))}
            if rng.random() < 0.3:
                position["account"] = ACCOUNTS[1 - self.current]
            line = "position " + dumps(position)
            return kind, [line], line
        # A model change: another window's order, funds given by a login
        # again, or a new margin rate the order settings announce.
        roll = rng.random()
        if roll < 0.7:
            code = self.some_contract()
            spec = CONTRACTS[code]
            order = {"54": spec[0], "63": code, "112": rng.choice("01"), "117": "0",
                     "119": "1" if rng.random() < 0.7 else "3",
                     "129": price_text(code, self.centre[code] + rng.randint(-3, 3) * spec[1]),
                     "130": str(rng.randint(1, 4))}
            if rng.random() < 0.3:
                order["account"] = ACCOUNTS[1 - self.current]
            line = "order " + dumps(order)
            return kind, [line], line
        if roll < 0.85:
            who = rng.randint(0, 1)
            line = "login " + dumps({"EAccountID": ACCOUNTS[who], "funds": rng.choice([150000, 600000, 2000000])})
            return kind, [line], line
        code = self.chosen if self.chosen in FUTURES else rng.choice(list(FUTURES))
        exchange, tick, decimals, multiplier, _, _ = CONTRACTS[code]
        self.rates[code] = rng.choice([r for r in (0.05, 0.08, 0.1, 0.12, 0.15) if r != self.rates[code]])
        self.stamp += 1
        description = {"code": code, "exchange": exchange, "tick": tick, "decimals": decimals,
                       "multiplier": multiplier, "marginRate": self.rates[code]}
        lines = ["contract " + dumps(description), self.order_settings()]
        return kind, lines, f"margin rate of {code} {self.rates[code]}, announced with the order settings"


SNAPSHOT = ["book", "show main", "show"]


def generate(seed, steps, kinds):
    """The scenario's lines and, for each step from 0 (the setup), its kind,
    description, first and last line numbers and the over-price ticks then."""
    session = Session(seed, kinds)
    lines = [f"# A checked session: tests/truth/drive.py, seed {seed}, {steps} steps."]
    plan = []

    def add(kind, commands, text):
        first = len(lines) + 1
        lines.extend(commands + SNAPSHOT)
        plan.append({"kind": kind, "text": text, "first": first, "last": len(lines), "ticks": session.ticks})

    add("setup", session.setup(), "the setup")
    for _ in range(steps):
        add(*session.step())
    return lines, plan


SNAPSHOT_EVENTS = ("book", "main", "panel")


class SessionCheck:
    """Takes the journal line by line as the terminal writes it and checks
    each step when its panel line arrives. A journal of thousands of steps
    runs to gigabytes, so it is not kept: keep, when given, gets every other
    line, and the book, main and panel lines of the failing step and of the
    one before it, in the journal's order."""

    def __init__(self, seed, plan, keep=None):
        self.seed, self.plan, self.keep = seed, plan, keep
        self.truth = figures.MaxOpenTruth()
        self.steps = 0
        self.pending = {}
        # The journal's texts of the step before and of this one, each with
        # whether it is a snapshot's.
        self.before, self.now = [], []
        self.failure = None
        self.host = None

    def feed(self, number, raw):
        text = raw.rstrip("\n") + "\n"
        try:
            line = json.loads(raw)
        except ValueError:
            self.fail(f"journal line {number} is not JSON: {raw[:120]}")
            self.now.append((text, False))
            return
        ev = line.get("ev") if isinstance(line, dict) else None
        self.now.append((text, ev in SNAPSHOT_EVENTS))
        if ev not in SNAPSHOT_EVENTS:
            if ev == "log" and line.get("routine") == "host" and self.host is None:
                self.host = line.get("text")
            return
        self.pending[ev] = line
        if ev == "panel":
            snapshot, self.pending = self.pending, {}
            passed = self.failure is None
            if passed:
                self.check(snapshot)
            failed_here = passed and self.failure is not None
            self.write(self.before, failed_here)
            if failed_here:
                self.write(self.now, True)
                self.now = []
            self.before, self.now = self.now, []
            self.steps += 1

    def write(self, texts, snapshots):
        if self.keep is not None:
            for text, snapshot in texts:
                if snapshots or not snapshot:
                    self.keep.write(text)

    def where(self):
        if self.steps >= len(self.plan):
            return f"seed {self.seed} step {self.steps} (past the last step)"
        return f"seed {self.seed} step {self.steps} ({self.plan[self.steps]['text']})"

    def fail(self, text):
        if self.failure is None:
            self.failure = text

    def check(self, snapshot):
        where = self.where()
        if self.host is not None:
            self.fail(f"{where}: the terminal journalled a failure: {self.host}")
            return
        if "book" not in snapshot or "main" not in snapshot or self.steps >= len(self.plan):
            self.fail(f"{where}: the step has no book or no main line")
            return
        book, main, panel = (snapshot[ev] for ev in SNAPSHOT_EVENTS)
        step = self.plan[self.steps]
        view = figures.panel_view(panel, step["ticks"], HEDGE)
        if figures.find_contract(book, view["contract"]) is None:
            self.fail(f"{where}: the panel's contract {view['contract']!r} is not in the book")
            return
        allowed = self.truth.step(book, view, step["kind"] in PANEL_KINDS or step["kind"] == "setup",
                                  queried=step["kind"] == "query")
        difference = figures.check_step(book, panel, main, view, allowed)
        if difference:
            self.fail(f"{where}: {difference}")

    def finish(self):
        """The first failure as a text, or None."""
        self.write(self.before, False)
        self.write(self.now, True)
        self.before = self.now = []
        if self.failure is None and self.host is not None:
            self.fail(f"{self.where()}: the terminal journalled a failure: {self.host}")
        if self.failure is None and self.steps != len(self.plan):
            self.fail(f"seed {self.seed}: {self.steps} of {len(self.plan)} steps journalled")
        return self.failure


def stopped_at(seed, plan, stderr):
    """The step whose line the terminal's "file:line: why" names."""
    found = re.search(r":(\d+): ", stderr)
    if found:
        line = int(found.group(1))
        for number, step in enumerate(plan):
            if step["first"] <= line <= step["last"]:
                return f"seed {seed} step {number} ({step['text']}): the terminal stopped: {stderr[-400:]}"
    return f"seed {seed}: the terminal stopped: {stderr[-400:]}"


def run_seed(terminal_dir, out_dir, seed, steps, kinds):
    lines, plan = generate(seed, steps, kinds)
    scenario = os.path.join(out_dir, f"seed-{seed}.txt")
    with open(scenario, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    stderr_path = os.path.join(out_dir, f"seed-{seed}.stderr")
    with open(os.path.join(out_dir, f"seed-{seed}.jsonl"), "w", encoding="utf-8") as keep, \
            open(stderr_path, "wb") as stderr:
        check = SessionCheck(seed, plan, keep)
        terminal = subprocess.Popen(["wine", "zrt-terminal.exe", "--script", "Z:" + os.path.abspath(scenario)],
                                    cwd=terminal_dir, stdout=subprocess.PIPE, stderr=stderr)
        for number, raw in enumerate(terminal.stdout, 1):
            check.feed(number, raw.decode("utf-8", "replace"))
        code = terminal.wait()
        failure = check.finish()
    if code != 0:
        with open(stderr_path, encoding="utf-8", errors="replace") as f:
            # The journal held up to where the terminal stopped: that step is named.
            stopped = stopped_at(seed, plan, f.read().strip())
        failure = failure if failure is not None and "steps journalled" not in failure else stopped
    return failure, plan


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("terminal_dir")
    parser.add_argument("--seeds", default="1,2,3")
    parser.add_argument("--steps", type=int, default=300)
    parser.add_argument("--include", default="",
                        help="also these of the step kinds the panel does not follow yet (comma-separated, or all): "
                             + ", ".join(AWAITING_FIX))
    parser.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                      "build", "truth"))
    args = parser.parse_args()
    included = set(AWAITING_FIX) if args.include == "all" else {k for k in args.include.split(",") if k}
    unknown = included - set(AWAITING_FIX)
    if unknown:
        parser.error(f"--include takes {', '.join(AWAITING_FIX)} or all, not {', '.join(sorted(unknown))}")
    kinds = {k for k, _, _ in KINDS if k not in AWAITING_FIX or k in included}
    os.makedirs(args.out, exist_ok=True)
    failed = 0
    for seed in [int(s) for s in args.seeds.split(",") if s]:
        started = time.monotonic()
        failure, plan = run_seed(args.terminal_dir, args.out, seed, args.steps, kinds)
        counts = {}
        for step in plan[1:]:
            counts[step["kind"]] = counts.get(step["kind"], 0) + 1
        mix = " ".join(f"{k}={counts[k]}" for k in sorted(counts))
        seconds = time.monotonic() - started
        if failure is None:
            print(f"truth: seed {seed}: {args.steps} steps ok ({mix}) {seconds:.0f}s")
        else:
            failed += 1
            print(f"truth: FAILED {failure} ({seconds:.0f}s; scenario and journal in {os.path.abspath(args.out)})")
    left_out = [k for k in AWAITING_FIX if k not in included]
    skipped = f"; left out until the panel follows them: {', '.join(left_out)}" if left_out else ""
    print(f"truth: {'FAILED' if failed else 'ok'}{skipped}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
