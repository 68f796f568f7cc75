#!/usr/bin/env python3
"""Checks the journal of a soak run and prints one line:

    soak: presses=10000 orders=... fills=... cancels=... ok

    tests/soak/check.py SCENARIO JOURNAL

With the scenario's stopwatch marks it also reports the time per press of the
first and of the last presses (1,000 each in a long soak), their ratio and
whether it is within 1.5 ("met" or "NOT MET"); that verdict is reported, it
does not fail the soak: timings under Wine on a shared machine belong to the
benchmarks.

Exits 1 when any order the panel handed over is not the one order the
exchange saw for it (lost, doubled or unclaimed), when a held key sent more
than one order, on an error line, or when the panel did not answer the last
press.
"""
import json
import sys

# Panel actions whose journal lines list the orders handed to the trade engine.
ACTIONS = {"insert", "close", "lock", "reverse"}
LAST_PRESS_LOG = "激活合约"
PLACED_MARK = "placed"
# The last presses, with the book grown, may cost this much more than the first.
RATIO_GOAL = 1.5


def count_presses(scenario_path):
    """The presses, the held ones, and the presses made before each stopwatch mark."""
    presses = held = 0
    marks = {}
    with open(scenario_path, encoding="utf-8") as scenario:
        for line in scenario:
            words = line.split()
            word = words[0] if words else ""
            presses += word in ("key", "hold")
            held += word == "hold"
            if word == "stopwatch" and len(words) > 1:
                marks[words[1]] = presses
    return presses, held, marks


def press_times(marks, stopwatch):
    """The text of the time per press between first and first-end, and
    between last and last-end, with their ratio; empty without the marks."""
    spans = []
    for start, end in (("first", "first-end"), ("last", "last-end")):
        if start not in marks or end not in marks or start not in stopwatch or end not in stopwatch:
            return ""
        count = marks[end] - marks[start]
        if count <= 0:
            return ""
        spans.append((count, (stopwatch[end] - stopwatch[start]) * 1000 / count))
    (first_count, first), (last_count, last) = spans
    ratio = last / first if first > 0 else 0
    verdict = "met" if 0 < ratio <= RATIO_GOAL else "NOT MET"
    return (f" per-press: first {first_count} {first:.1f}ms, last {last_count} {last:.1f}ms"
            f" ({ratio:.2f}x, goal within {RATIO_GOAL}x: {verdict})")


class Check:
    def __init__(self):
        self.failures = []  # the first few
        self.failure_count = 0
        self.orders = 0  # handed over by the panel
        self.fills = 0
        self.cancels = 0
        self.known = set()  # order numbers the exchange has reported
        # What the exchange saw since the last panel action: new order
        # numbers, and refusals it kept no number for.
        self.new_numbers = []
        self.unnumbered = 0
        self.episode = None  # [key, line number, orders seen] while a key is held
        self.held_episodes = 0
        self.last_panel = None
        self.stopwatch = {}  # mark -> seconds
        self.placing = False  # the first new order right after a "placed" mark is the scenario's own
        self.placed = 0

    def fail(self, number, text):
        self.failure_count += 1
        if len(self.failures) < 20:
            self.failures.append(f"journal line {number}: {text}")

    def order(self, number, line):
        order_number = line.get("159", "")
        if self.placing and order_number and order_number not in self.known:
            # One order a mark: the next press's orders may follow at once.
            self.known.add(order_number)
            self.placed += 1
            self.placing = False
            return
        if not order_number:
            self.unnumbered += 1
        elif order_number not in self.known:
            self.known.add(order_number)
            self.new_numbers.append(order_number)
        if line.get("OrderStatus") == "cancelled" and line.get("StatusText") == "已撤单":
            self.cancels += 1

    def action(self, number, ev, line):
        sent = line.get("sent")
        if not isinstance(sent, list):
            self.fail(number, f"{ev} without the orders it sent")
            return
        claimed = [str((s.get("reply") or {}).get("159", "")) for s in sent]
        numbered = [c for c in claimed if c]
        # Every order this action handed over is exactly the order the
        # exchange reported meanwhile, and nothing else arrived.
        if sorted(numbered) != sorted(self.new_numbers) or len(numbered) != len(set(numbered)):
            self.fail(number, f"{ev} sent orders {numbered}, the exchange saw {self.new_numbers}")
        if len(claimed) - len(numbered) != self.unnumbered:
            self.fail(number, f"{ev}: {len(claimed) - len(numbered)} refusals without a number, "
                              f"the exchange journalled {self.unnumbered}")
        self.orders += len(sent)
        if self.episode is not None:
            self.episode[2] += len(sent)
        self.new_numbers, self.unnumbered = [], 0

    def unclaimed(self, number, where):
        if self.new_numbers or self.unnumbered:
            self.fail(number, f"orders {self.new_numbers} (and {self.unnumbered} without a number) "
                              f"reached the exchange {where} without a panel action")
            self.new_numbers, self.unnumbered = [], 0

    def line(self, number, text):
        try:
            line = json.loads(text)
        except ValueError:
            self.fail(number, "not a JSON line: " + text[:80])
            return
        ev = line.get("ev")
        if ev != "order":
            self.placing = False
        if ev == "order":
            self.order(number, line)
        elif ev == "fill":
            self.fills += 1
        elif ev in ACTIONS:
            self.action(number, ev, line)
        elif ev == "hold":
            self.unclaimed(number, "before a held key")
            if self.episode is not None:
                self.fail(number, "a key held while another is")
            self.episode = [line.get("key"), number, 0]
            self.held_episodes += 1
        elif ev == "release":
            self.unclaimed(number, "while a key was held")
            if self.episode is None or self.episode[0] != line.get("key"):
                self.fail(number, "a key released that was not held")
            elif self.episode[2] > 1:
                self.fail(number, f"{self.episode[0]} held from line {self.episode[1]} sent {self.episode[2]} orders")
            self.episode = None
        elif ev == "log" and line.get("routine") == "host":
            self.fail(number, "the host reports a failure: " + str(line.get("text")))
        elif ev == "instruct" and "error" in line:
            self.fail(number, "an instruction failed: " + str(line.get("error")))
        elif ev == "panel":
            self.last_panel = (number, line)
        elif ev == "stopwatch" and line.get("name") == PLACED_MARK:
            # Whatever the panel sent is claimed by now; what follows is placed
            # by the scenario, as another window would.
            self.unclaimed(number, "before the scenario placed its order")
            self.placing = True
        elif ev == "stopwatch":
            self.stopwatch[line.get("name")] = float(line.get("seconds", 0))

    def finish(self, number):
        self.unclaimed(number, "at the end")
        if self.episode is not None:
            self.fail(number, f"{self.episode[0]} never released")
        if self.last_panel is None:
            self.fail(number, "no panel line at the end")
            return
        at, panel = self.last_panel
        log = panel.get("log") or []
        if not panel.get("open") or not log or not log[0].endswith(LAST_PRESS_LOG):
            self.fail(at, f"the panel did not answer the last press (its log: {log[:3]})")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    presses, held, marks = count_presses(sys.argv[1])
    check = Check()
    number = 0
    with open(sys.argv[2], encoding="utf-8", errors="replace") as journal:
        for number, text in enumerate(journal, 1):
            check.line(number, text)
    check.finish(number)
    if check.held_episodes != held:
        check.fail(number, f"{held} held keys in the scenario, {check.held_episodes} in the journal")
    summary = (f"soak: presses={presses} held={held} orders={check.orders} fills={check.fills} "
               f"cancels={check.cancels}" + (f" placed={check.placed}" if check.placed else "") +
               press_times(marks, check.stopwatch))
    if check.failure_count:
        print(f"{summary} FAILED ({check.failure_count} failures)")
        for failure in check.failures:
            print("  " + failure)
        sys.exit(1)
    print(summary + " ok")


if __name__ == "__main__":
    main()
