#!/usr/bin/env python3
"""Reads what a picture of the terminal shows, as a person would.

  screen.py read PICTURE LEFT TOP WIDTH HEIGHT WORD...
      The region's Chinese text (OCR): every WORD must be read there; glyphs
      drawn as boxes read as nothing.
  screen.py panel JOURNAL
      Prints the region (left top width height) the panel's visible items take
      in the journal's last panel line.
  screen.py inputs PICTURE JOURNAL
      The panel's inputs in the journal's last panel line: each disabled edit
      (quantity 11072, price 17222, over-price level 17223) shows its value
      legibly on its own background, and the over-price level's background is
      its dark bar.

Pictures are PNG files; netpbm decodes them and tesseract (chi_sim) reads them.
"""
import json
import os
import subprocess
import sys
import tempfile


def load(picture):
    """The picture as (width, height, rows of (r, g, b))."""
    data = subprocess.run(["pngtopnm", picture], check=True, capture_output=True).stdout
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit("screen: %s is no 8-bit RGB picture" % picture)
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def luminance(rgb):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def ocr(picture, left, top, width, height):
    """What tesseract reads in the region, at twice its size (small UI text
    reads poorly at 1:1), with three page layouts joined: a block (6), sparse
    text (11) and a column of text of varying sizes (4). Which of them reads
    a word depends on what else the region holds (the themed combo box's
    arrow decides whether the block layout reads the mode indicator), and
    none of them reads a glyph drawn as a box."""
    with tempfile.TemporaryDirectory() as work:
        crop = os.path.join(work, "crop.png")
        pnm = subprocess.run(["pngtopnm", picture], check=True, capture_output=True).stdout
        cut = subprocess.run(["pnmcut", "-left", str(left), "-top", str(top), "-width", str(width), "-height",
                              str(height)], input=pnm, check=True, capture_output=True).stdout
        scaled = subprocess.run(["pnmscale", "2"], input=cut, check=True, capture_output=True).stdout
        with open(crop, "wb") as f:
            f.write(subprocess.run(["pnmtopng"], input=scaled, check=True, capture_output=True).stdout)
        text = ""
        for layout in ("6", "11", "4"):
            text += subprocess.run(["tesseract", crop, "-", "-l", "chi_sim", "--psm", layout],
                                   check=True, capture_output=True, text=True).stdout
    return "".join(text.split())


def read(picture, left, top, width, height, words):
    text = ocr(picture, int(left), int(top), int(width), int(height))
    missing = [w for w in words if w not in text]
    if missing:
        raise SystemExit("screen: %s not read in %s at %s,%s %sx%s (read: %s)"
                         % (" ".join(missing), picture, left, top, width, height, text[:200] or "nothing"))
    print("screen: read %s" % " ".join(words))


def last_panel(journal):
    panel = None
    with open(journal, encoding="utf-8") as f:
        for line in f:
            if '"ev":"panel"' in line:
                panel = json.loads(line)
    if panel is None or not panel.get("open"):
        raise SystemExit("screen: the journal has no open panel")
    return panel


def panel_region(journal):
    rects = [item["rect"] for item in last_panel(journal)["items"] if item["visible"]]
    left, top = min(r[0] for r in rects), min(r[1] for r in rects)
    right, bottom = max(r[2] for r in rects), max(r[3] for r in rects)
    print(left, top, right - left, bottom - top)


def inputs(picture, journal):
    items = {item["id"]: item for item in last_panel(journal)["items"]}
    _, _, rows = load(picture)
    backgrounds = {}
    for id, what in ((11072, "quantity"), (17222, "price"), (17223, "over-price level")):
        item = items.get(id)
        if item is None or item["enabled"] or not item["text"]:
            raise SystemExit("screen: the %s input is not disabled with a value: %s" % (what, item))
        left, top, right, bottom = item["rect"]
        # One pixel in from the edges, clear of any border.
        region = [rows[y][x] for y in range(top + 1, bottom - 1) for x in range(left + 1, right - 1)]
        counts = {}
        for p in region:
            counts[p] = counts.get(p, 0) + 1
        background = max(counts, key=counts.get)
        backgrounds[id] = background
        # A glyph's strokes: enough pixels that stand out from the background
        # as small text must to read at a glance, not in a disabled grey.
        legible = sum(1 for p in region if contrast(p, background) >= 7)
        if legible < 6:
            raise SystemExit("screen: the %s input's %r does not read on its background %s (%d legible pixels)"
                             % (what, item["text"], background, legible))
    if luminance(backgrounds[17223]) >= luminance(backgrounds[11072]) * 0.8:
        raise SystemExit("screen: the over-price level is not on a dark bar (%s, the quantity's %s)"
                         % (backgrounds[17223], backgrounds[11072]))
    print("screen: the disabled inputs read on their backgrounds")


if __name__ == "__main__":
    if len(sys.argv) >= 7 and sys.argv[1] == "read":
        read(sys.argv[2], *sys.argv[3:7], sys.argv[7:])
    elif len(sys.argv) == 3 and sys.argv[1] == "panel":
        panel_region(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "inputs":
        inputs(sys.argv[2], sys.argv[3])
    else:
        raise SystemExit(__doc__)
