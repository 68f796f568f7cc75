#!/usr/bin/env python3
"""The soak's journal check on small journals, each with one fault."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check.py")
SCENARIO = "key Ctrl+X\nhold Ctrl+F1 5\nkey Ctrl+F2\nkey Shift+F1\nshow\n"


def order(number, status="pending"):
    return {"ev": "order", "159": number, "OrderStatus": status, "StatusText": "已报"}


def insert(*numbers):
    return {"ev": "insert", "answer": 0, "sent": [{"request": {}, "reply": {"ErrorCode": 0, "159": n}} for n in numbers]}


PANEL = {"ev": "panel", "open": True, "log": ["09:30:00 激活合约"]}
PLACED = {"ev": "stopwatch", "name": "placed", "seconds": 1.0}
# A session without faults: one order while the key is held, one after it,
# and one filled and cancelled order line more.
GOOD = [
    {"ev": "hold", "key": "Ctrl+F1", "repeats": 5},
    order("00000001"),
    {"ev": "fill", "159": "00000001"},
    order("00000001", "filled"),
    insert("00000001"),
    {"ev": "release", "key": "Ctrl+F1"},
    order("00000002"),
    insert("00000002"),
    {"ev": "order", "159": "00000002", "OrderStatus": "cancelled", "StatusText": "已撤单"},
    PANEL,
]


def run(lines, scenario_text=SCENARIO):
    with tempfile.TemporaryDirectory() as folder:
        scenario = os.path.join(folder, "soak.txt")
        journal = os.path.join(folder, "journal.jsonl")
        with open(scenario, "w", encoding="utf-8") as f:
            f.write(scenario_text)
        with open(journal, "w", encoding="utf-8") as f:
            for line in lines:
                f.write((line if isinstance(line, str) else json.dumps(line, ensure_ascii=False)) + "\n")
        done = subprocess.run([sys.executable, CHECK, scenario, journal], capture_output=True, text=True)
        return done.returncode, done.stdout


def replaced(index, *lines):
    return GOOD[:index] + list(lines) + GOOD[index + 1:]


class CheckTest(unittest.TestCase):
    def test_a_clean_session_passes_with_its_figures(self):
        code, out = run(GOOD)
        self.assertEqual(code, 0, out)
        self.assertEqual(out.strip(), "soak: presses=4 held=1 orders=2 fills=1 cancels=1 ok")

    def test_orders_the_scenario_placed_are_its_own(self):
        code, out = run(GOOD[:-1] + [PLACED, order("00000007"), order("00000007", "filled"), PLACED,
                                     order("00000008"), PANEL])
        self.assertEqual(code, 0, out)
        self.assertIn(" placed=2", out)

    def test_the_first_and_last_presses_are_compared_with_the_goal(self):
        # Two presses in each span; the first take 10 ms each.
        scenario = ("stopwatch first\nkey Ctrl+X\nkey Ctrl+F2\nstopwatch first-end\n"
                    "stopwatch last\nkey Ctrl+X\nkey Shift+F1\nstopwatch last-end\nshow\n")
        for last_end, verdict in ((1.044, "(1.20x, goal within 1.5x: met)"),
                                  (1.048, "(1.40x, goal within 1.5x: met)"),
                                  (1.052, "(1.60x, goal within 1.5x: NOT MET)")):
            marks = [{"ev": "stopwatch", "name": n, "seconds": t}
                     for n, t in (("first", 0.0), ("first-end", 0.02), ("last", 1.02), ("last-end", last_end))]
            code, out = run(marks + [order("00000001"), insert("00000001"), PANEL], scenario)
            self.assertEqual(code, 0, out)
            self.assertIn("per-press: first 2 10.0ms, last 2 ", out)
            self.assertIn(verdict, out)

    def test_every_fault_fails(self):
        cases = {
            # one request, two orders at the exchange
            "doubled": replaced(6, order("00000002"), order("00000003")),
            # the panel claims an order the exchange never saw
            "lost": replaced(6, {"ev": "fill", "159": "00000001"}),
            # two actions claim one order
            "claimed twice": GOOD[:-1] + [insert("00000002"), PANEL],
            # an order the panel did not send
            "unclaimed": GOOD[:-1] + [order("00000009"), PANEL],
            # a held key that sent twice
            "held twice": replaced(5, order("00000005"), insert("00000005"), GOOD[5]),
            "never released": GOOD[:5] + GOOD[6:],
            "host failure": GOOD + [{"ev": "log", "routine": "host", "text": "a handler failed"}],
            "not JSON": GOOD + ["{\"ev\":\"order\""],
            "no answer at the end": GOOD[:-1] + [dict(PANEL, log=["09:30:00 发出报单(无需确认)"])],
            "no panel line": GOOD[:-1],
            # the mark covers the order lines right after it, not the panel's next order
            "unclaimed after a placed order": GOOD[:-1] + [PLACED, order("00000007"), PANEL, order("00000009"), PANEL],
            "a second new order after one mark": GOOD[:-1] + [PLACED, order("00000007"), order("00000008"), PANEL],
        }
        for name, lines in cases.items():
            code, out = run(lines)
            self.assertEqual(code, 1, name + ": " + out)
            self.assertIn("FAILED", out, name)


if __name__ == "__main__":
    unittest.main()
