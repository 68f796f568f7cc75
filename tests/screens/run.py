#!/usr/bin/env python3
"""The terminal and its keyboard order panel on the screens traders have:
each screen a virtual display of its size, each dots per inch the Wine
prefix's LogPixels. On each, a scenario opens the panel, shows the windows,
moves and shrinks the terminal's window and shows them again; the journal's
rectangles are held against the screen's work area:

  - the terminal's window lies in the work area;
  - the panel lies in the work area and in the terminal's window, docked in
    the column at the right of its client area, the lists left of it;
  - every item the panel shows lies in the panel, the sections in their
    order, the log giving up rows before the shortcut list;
  - every heading and cell the lists show needs no more than its column
    (measured with the list's font), and at 144 dots per inch the order
    list's headings read whole on the screen (OCR);
  - after the window moved and shrank, the panel kept its place beside the
    client area's top right and still lies in the window.

The screens run one after another on one model file, each loading what the
one before kept: the window's place, size and columns and the panel's place,
made on another screen at other dots per inch, must come back on this one.
Then the model loses the window's place and gets the panel's in the old form
(a screen position over the window's caption), as an older terminal kept it;
a last run tells the window it moved onto a monitor of other dots per inch.

    tests/screens/run.py BIN_DIR        (ZRT_SCREENS_KEEP=1 keeps the runs' files)

Needs Wine, Xvfb (xvfb-run) and, for the OCR, netpbm and tesseract's
chi_sim. The prefix is a copy of $WINEPREFIX when set (else a new one), whose
LogPixels each screen switches: one prefix for all.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "package"))
import screen  # noqa: E402  (the OCR of the package check)

# (width, height, dots per inch); the larger screens first, so each later one
# loads a place kept on a larger screen or at other dots per inch.
MATRIX = [(1920, 1080, 192), (1920, 1080, 144), (1366, 768, 96), (1024, 768, 96)]

LOGIN = 'login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1,"funds":500000}'


def scenario(width, height):
    # Narrower, moved right, then lower too: the window's least size holds
    # whatever a move asks below it.
    return "\n".join([
        LOGIN,
        "key Ctrl+X",
        "show",
        "show main view",
        "move main %d 0 %d %d" % (width // 20, width - width // 20 - width // 40, height),
        "show",
        "show main view",
        "move main 0 %d %d %d" % (height // 20, width - width // 10, height - height // 5),
        "show",
        "show main view",
        "key Ctrl+X",
        "",
    ])


def dpi_scenario():
    return "\n".join([LOGIN, "key Ctrl+X", "show main view", "dpi main 144", "show", "show main view", ""])


class Run:
    def __init__(self, bin_dir, work):
        self.bin = bin_dir
        self.work = work
        self.prefix = os.path.join(work, "prefix")
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEARCH="win64", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("DISPLAY", None)

    def wine(self, *args, **kwargs):
        return subprocess.run(["wine", *args], env=self.env, cwd=self.bin, **kwargs)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=self.env, capture_output=True)

    def make_prefix(self):
        source = os.environ.get("WINEPREFIX")
        if source and os.path.isdir(source):
            shutil.copytree(source, self.prefix, symlinks=True)
        else:
            subprocess.run(["wineboot", "-i"], env=self.env, capture_output=True)
        # The first process in a copied prefix brings it up to date.
        self.wine("cmd", "/c", "exit", capture_output=True)
        self.stop()

    def set_dpi(self, dpi):
        self.wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi),
                  "/f", capture_output=True, check=True)
        self.stop()

    def terminal(self, width, height, name, text, model=None, shot=None):
        """Runs a scenario on a virtual screen of the size; the journal's lines."""
        script = os.path.join(self.work, name + ".txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(text)
        args = ["zrt-terminal.exe", "--script", "Z:" + script]
        if model:
            args += ["--model", "Z:" + model]
        if shot:
            args += ["--screenshot", "Z:" + shot]
        journal = os.path.join(self.work, name + ".jsonl")
        command = " ".join("'%s'" % a for a in ["wine"] + args)
        done = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % (width, height), "sh", "-c",
                               "%s >'%s' 2>'%s.err'; status=$?; wineserver -k; wineserver -w; exit $status"
                               % (command, journal, journal)],
                              env=self.env, cwd=self.bin, timeout=240)
        with open(journal, encoding="utf-8") as f:
            lines = [json.loads(line) for line in f if line.startswith("{")]
        if done.returncode != 0:
            with open(journal + ".err", encoding="utf-8", errors="replace") as f:
                raise AssertionError("the scenario exited with %d: %s" % (done.returncode, f.read()[:500]))
        return lines


def inside(inner, outer):
    return inner[0] >= outer[0] and inner[1] >= outer[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def height(rect):
    return rect[3] - rect[1]


def check_windows(panel, main, failures, where, on_screen=True):
    """The rectangles of a panel line and the main line after it; on_screen:
    the window was not put off the screen by the scenario itself."""
    def fail(text):
        failures.append("%s: %s" % (where, text))

    work = main["work"]
    rect = panel["rect"]
    if on_screen and not inside(main["rect"], work):
        fail("the window %s is not in the work area %s" % (main["rect"], work))
    if on_screen and not inside(rect, work):
        fail("the panel %s is not in the work area %s" % (rect, work))
    if not inside(rect, main["rect"]):
        fail("the panel %s is not in the window %s" % (rect, main["rect"]))
    client = main["clientRect"]
    if not (client[0] <= rect[0] < client[2] and client[1] <= rect[1] < client[3]):
        fail("the panel %s does not stand in the client area %s" % (rect, client))
    for name in ("market", "orders", "positions"):
        lists = main[name]["rect"]
        if lists[2] > rect[0]:
            fail("the %s list %s lies under the panel %s" % (name, lists, rect))
        for cut in main[name]["cut"]:
            fail("the %s list cuts %r short: it needs %d of its %d pixels" % (name, cut["text"], cut["need"],
                                                                             cut["width"]))
    items = {item["id"]: item["rect"] for item in panel["items"] if item["visible"]}
    for id, r in items.items():
        if not inside(r, rect) or r[3] <= r[1]:
            fail("the panel's item %d %s is cut off (the panel is %s)" % (id, r, rect))
    order = [11120, 9035, 11121, 9037]
    for above, below in zip(order, order[1:]):
        if above in items and below in items and items[above][3] > items[below][1]:
            fail("the panel's item %d %s lies over %d %s" % (above, items[above], below, items[below]))
    # Both boxes are as high in the template: the log gives up rows first.
    if 11120 in items and 11121 in items and height(items[11121]) > height(items[11120]):
        fail("the shortcut list (%d pixels) gave up rows before the log (%d)"
             % (height(items[11120]), height(items[11121])))


def pairs(lines):
    """Each panel line with the main line that follows it."""
    found, panel = [], None
    for line in lines:
        if line.get("ev") == "panel" and line.get("open"):
            panel = line
        elif line.get("ev") == "main" and panel is not None:
            found.append((panel, line))
            panel = None
    return found


def from_top_right(panel, main):
    return panel["rect"][2] - main["clientRect"][2], panel["rect"][1] - main["clientRect"][1]


def main():
    bin_dir = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="zrt-screens-")
    run = Run(bin_dir, work)
    failures = []
    started = time.time()
    try:
        run.make_prefix()
        model = os.path.join(work, "model.json")
        for width, height_, dpi in MATRIX:
            where = "%dx%d at %d dpi" % (width, height_, dpi)
            run.set_dpi(dpi)
            shot = os.path.join(work, "shot.png")
            try:
                lines = run.terminal(width, height_, "screen", scenario(width, height_), model=model, shot=shot)
            except AssertionError as e:
                failures.append("%s: %s" % (where, e))
                continue
            shown = pairs(lines)
            if len(shown) != 3:
                failures.append("%s: %d panel and window lines, not 3" % (where, len(shown)))
                continue
            for step, (panel, main_line) in zip(("opened", "moved", "shrunk"), shown):
                if main_line["dpi"] != dpi:
                    failures.append("%s: the window is laid out for %d dpi" % (where, main_line["dpi"]))
                # A move may put the window partly off the screen; the panel goes with it.
                check_windows(panel, main_line, failures, "%s, %s" % (where, step), step == "opened")
            # Docked, the panel keeps its place beside the client area's top right.
            opened = from_top_right(*shown[0])
            for step, (panel, main_line) in zip(("moved", "shrunk"), shown[1:]):
                if from_top_right(panel, main_line) != opened:
                    failures.append("%s, %s: the panel is at %s from the client area's top right, not %s"
                                    % (where, step, from_top_right(panel, main_line), opened))
            if dpi == 144:
                orders = shown[-1][1]["orders"]["rect"]
                try:
                    screen.read(shot, orders[0], orders[1], orders[2] - orders[0], min(60, height(orders)),
                                ["合约", "买卖", "开平", "价格", "数量", "成交", "状态", "延迟"])
                except SystemExit as e:
                    failures.append("%s: %s" % (where, e))
            print("screens: %s: %s" % (where, ", ".join(
                "window %s panel %s" % (m["rect"], p["rect"]) for p, m in shown[:1])))
        # A model an older terminal kept: no window place, the panel's place
        # in the old form, on the screen, over where the window's caption is.
        where = "1024x768 at 96 dpi, an old model"
        with open(model, encoding="utf-8") as f:
            kept = json.load(f)
        kept["settings"]["records"].pop("终端窗口", None)
        kept["settings"]["texts"]["KeyOrderPos"] = "611,39,1029,824"
        with open(model, "w", encoding="utf-8") as f:
            json.dump(kept, f, ensure_ascii=False)
        try:
            shown = pairs(run.terminal(1024, 768, "old", scenario(1024, 768), model=model))
            check_windows(*shown[0], failures, where)
        except (AssertionError, IndexError, KeyError) as e:
            failures.append("%s: %s" % (where, e))
        # Onto a monitor of other dots per inch while the terminal runs.
        run.set_dpi(96)
        where = "1366x768, moved from 96 to 144 dpi"
        try:
            lines = run.terminal(1366, 768, "dpi", dpi_scenario())
            mains = [line for line in lines if line.get("ev") == "main"]
            before, after = mains[0], mains[-1]
            if after["dpi"] != 144:
                failures.append("%s: the window is laid out for %d dpi" % (where, after["dpi"]))
            for name in ("market", "orders", "positions"):
                if after[name]["fontHeight"] * 4 < before[name]["fontHeight"] * 5:
                    failures.append("%s: the %s list's font stayed %d pixels high" % (where, name,
                                                                                      after[name]["fontHeight"]))
                for old, new in zip(before[name]["widths"], after[name]["widths"]):
                    if new * 96 < old * 144 - 96:
                        failures.append("%s: a %s column stayed %d pixels wide (was %d)" % (where, name, new, old))
            check_windows(pairs(lines)[-1][0], after, failures, where)
        except (AssertionError, IndexError) as e:
            failures.append("%s: %s" % (where, e))
    finally:
        run.stop()
        if os.environ.get("ZRT_SCREENS_KEEP"):
            print("screens: the runs are kept in " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("screens: FAILED: " + failure)
    print("screens: %d screens, an old model and a move between dots per inch, %d failures, %.0f s"
          % (len(MATRIX), len(failures), time.time() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
