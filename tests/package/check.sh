#!/usr/bin/env bash
# The package as a Windows user gets it: built from BIN_DIR, unpacked into an
# empty folder, and the demo run from there in a fresh Wine prefix with nothing
# of the build tree on the path; the journal must show the demo's trades, and
# the screen must show Chinese text (read back by OCR: boxes read as nothing)
# and the panel's disabled inputs legibly.
#   tests/package/check.sh BIN_DIR          (needs a display: run it in scripts/wine-session)
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$(cd "$1" && pwd)
WORK=$(mktemp -d)
fail() {
  echo "package check: FAILED: $*" >&2
  [ -f "$WORK/stderr.txt" ] && head -c 2000 "$WORK/stderr.txt" >&2
  WINEPREFIX=$WORK/prefix wineserver -k >/dev/null 2>&1
  rm -rf "$WORK"
  exit 1
}

"$ROOT/scripts/package" --bin "$BIN" --out "$WORK/zrt-terminal-win64.zip" || fail "scripts/package"
mkdir "$WORK/unpacked"
unzip -q "$WORK/zrt-terminal-win64.zip" -d "$WORK/unpacked" || fail "unzip"
APP=$WORK/unpacked/zrt-terminal
for f in zrt-terminal.exe ZRTTools.dll README-windows.txt demo.txt libjsoncpp.dll libstdc++-6.dll; do
  [ -f "$APP/$f" ] || fail "$f is not in the package"
done
# A Windows text file: UTF-8 with a byte-order mark, every line ending in CRLF.
[ "$(head -c 3 "$APP/README-windows.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README-windows.txt has no byte-order mark"
if tr -d '\r' <"$APP/README-windows.txt" | cmp -s - "$APP/README-windows.txt" || grep -q $'[^\r]$' "$APP/README-windows.txt"; then
  fail "README-windows.txt has lines not ending in CRLF"
fi

# A clean environment: the fresh prefix, the display, and the system's path only.
run_clean() {
  env -i PATH=/usr/bin:/bin HOME="$WORK" DISPLAY="${DISPLAY:-}" XAUTHORITY="${XAUTHORITY:-}" \
    WINEPREFIX="$WORK/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}
run_clean wineboot -i >/dev/null 2>&1
(cd "$APP" && run_clean wine zrt-terminal.exe --script demo.txt --screenshot "Z:$WORK/demo.png" \
  >"$WORK/journal.jsonl" 2>"$WORK/stderr.txt")
status=$?
[ $status -eq 0 ] || fail "the demo exited with $status"
grep -q '"ev":"order"' "$WORK/journal.jsonl" || fail "no order in the journal"
grep -q '"ev":"fill"' "$WORK/journal.jsonl" || fail "no fill in the journal"
grep -q '"ev":"panel"' "$WORK/journal.jsonl" || fail "no panel line in the journal"
# The fresh prefix has no font link: the terminal must find a face with Chinese
# glyphs among the installed fonts by itself.
grep -Eq '"ev":"font",.*"chinese":true' "$WORK/journal.jsonl" ||
  fail "no font with Chinese glyphs was chosen: $(grep '"ev":"font"' "$WORK/journal.jsonl" | head -n 1)"
# The face it names is one the system's fonts offer for Chinese.
face=$(sed -n 's/^{"ev":"font",.*"face":"\([^"]*\)".*/\1/p' "$WORK/journal.jsonl" | head -n 1)
fc-list :lang=zh family | tr ',' '\n' | grep -Fxq "$face" || fail "the chosen face \"$face\" has no Chinese glyphs"
# What the demo left on the screen, read as a person reads it: the menus and
# the lists' headings, the panel's labels, and its disabled inputs' values.
SCREEN="python3 $ROOT/tests/package/screen.py"
[ -f "$WORK/demo.png" ] || fail "the demo saved no picture of the screen"
read -r pl pt pw ph < <($SCREEN panel "$WORK/journal.jsonl") || fail "no panel in the demo's journal"
$SCREEN read "$WORK/demo.png" 0 0 "$pl" 70 账户 行情 帮助 名称 买价 || fail "the menus and lists show no Chinese"
# The order list's 状态 column, under its heading: the demo's filled orders in
# the terminal's own words.
$SCREEN read "$WORK/demo.png" 425 300 80 50 全部成交 || fail "the order list's 状态 does not read 全部成交"
# Words in the panel's own dark-on-light text: the mode indicator's white on
# orange (快捷键下单) reads as 快捷竹下单 in some runs.
$SCREEN read "$WORK/demo.png" "$pl" "$pt" "$pw" "$ph" 设置快捷键列表 数量 价格 超价 一键平仓 || fail "the panel shows no Chinese"
$SCREEN inputs "$WORK/demo.png" "$WORK/journal.jsonl" || fail "the panel's disabled inputs do not read"

# The 登录 dialog a first run opens on Ctrl+X, as the X server shows it: its
# labels (OCR does not read the buttons' captions inside their borders).
mkdir "$WORK/appdata"
(cd "$APP" && run_clean env ZRT_TERMINAL_APPDATA="Z:$WORK/appdata" wine zrt-terminal.exe >"$WORK/first.jsonl" 2>"$WORK/stderr.txt") &
first=$!
# Waits for the terminal's shown window titled $1. By its UTF-8 name: with no
# locale in the clean environment Wine's other name for it is "??".
wait_window() {
  local deadline=$((SECONDS + 60)) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xwininfo -root -children | grep -F " \"$1\": (\"zrt-terminal.exe\"" | awk '{print $1}' | head -n 1)
    [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { echo "$id"; return 0; }
    sleep 0.3
  done
  return 1
}
main=$(wait_window zrt-terminal) || fail "the terminal's window did not appear"
# Without a window manager the display's input focus stays wherever the last
# program left it, on nothing once that window has gone (a scripted run's
# desktop does that), and a click alone gives nothing the keyboard then: the
# focus is set on the window, and the click activates it as a person's would.
xdotool windowfocus --sync "$main"
xdotool mousemove --window "$main" 1000 500 click 1
sleep 0.3
xdotool key ctrl+x
login=$(wait_window 登录) || fail "Ctrl+X did not open the 登录 dialog"
sleep 0.5
xwd -id "$login" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$WORK/login.png" || fail "no picture of the 登录 dialog"
read -r lw lh < <(xwininfo -id "$login" | sed -n 's/^ *Width: //p; s/^ *Height: //p' | tr '\n' ' ')
$SCREEN read "$WORK/login.png" 0 0 "$lw" "$lh" 账号 类型 资金 || fail "the 登录 dialog shows no Chinese"
run_clean wineserver -k >/dev/null 2>&1
wait "$first" 2>/dev/null
if grep -q '"routine":"host"' "$WORK/journal.jsonl"; then fail "the host reported a failure: $(grep '"routine":"host"' "$WORK/journal.jsonl" | head -n 1)"; fi
echo "package check: $(ls "$APP" | wc -l) files, demo journal $(wc -l <"$WORK/journal.jsonl") lines"
run_clean wineserver -k >/dev/null 2>&1
run_clean wineserver -w >/dev/null 2>&1
rm -rf "$WORK"
