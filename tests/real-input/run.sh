#!/usr/bin/env bash
# The terminal driven as a person drives it, with key events through the X
# server (xdotool), on a virtual display: a first run with an empty
# application-data folder, Ctrl+X, the "登录" dialog, Enter, Ctrl+X opens the
# panel, the default hot key Ctrl+F1 sends an order, and the journal shows it.
# Between the runs the saved model's Ctrl+F1 becomes Ctrl+F9; the second run
# remembers the account and the changed key: Ctrl+F1 sends nothing, Ctrl+F9
# sends the order. Every step waits for the window or the journal line it
# produces, never for a fixed time.
#   tests/real-input/run.sh BIN_DIR [SHOTS_DIR]
# Run it inside scripts/wine-session. With SHOTS_DIR, pictures of the screen at
# each step are saved there (the user's guide uses them).
set -uo pipefail
BIN=$(cd "$1" && pwd)
SHOTS=${2:-}
WORK=$(mktemp -d)
JOURNAL=$WORK/journal.jsonl
pid=

finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$WORK"
}
trap finish EXIT
fail() {
  echo "real input: FAILED: $*" >&2
  tail -n 5 "$JOURNAL" >&2
  [ -f "$WORK/second.jsonl" ] && tail -n 5 "$WORK/second.jsonl" >&2
  head -c 2000 "$WORK/stderr.txt" >&2
  exit 1
}
# The root window alone shows Wine's popups black on this display, so each of
# the terminal's windows is read by itself and pasted where it is, bottom first.
shot() {
  [ -n "$SHOTS" ] || return 0
  mkdir -p "$SHOTS"
  sleep 1
  xwd -root -silent | xwdtopnm >"$WORK/shot.pnm" 2>/dev/null
  local id x y
  while read -r id x y; do
    xwininfo -id "$id" | grep -q IsViewable || continue
    xwd -id "$id" -silent | xwdtopnm >"$WORK/window.pnm" 2>/dev/null || continue
    pnmpaste "$WORK/window.pnm" "$x" "$y" "$WORK/shot.pnm" >"$WORK/pasted.pnm" 2>/dev/null &&
      mv "$WORK/pasted.pnm" "$WORK/shot.pnm"
  done < <(xwininfo -root -children | grep '"zrt-terminal.exe"' | grep -v '1x1+' |
    sed -n 's/^ *\(0x[0-9a-f]*\) .* \([0-9]*x[0-9]*\)+\(-\?[0-9]*\)+\(-\?[0-9]*\) .*/\1 \3 \4/p' | tac)
  pnmtopng "$WORK/shot.pnm" >"$SHOTS/$1.png"
}
# Waits up to $1 seconds for a window whose title matches $2; prints its id.
wait_window() {
  local deadline=$((SECONDS + $1)) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --name "$2" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.3
  done
  return 1
}
# Waits up to $1 seconds for a line matching $2 in the journal $3 (the first
# run's by default).
wait_journal() {
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    grep -q "$2" "${3:-$JOURNAL}" && return 0
    sleep 0.2
  done
  return 1
}
# Waits up to $1 seconds until the X window $2 is mapped and shown.
wait_viewable() {
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    xwininfo -id "$2" 2>/dev/null | grep -q IsViewable && return 0
    sleep 0.2
  done
  return 1
}
# Gives an X window the keyboard. Without a window manager the display's
# input focus stays wherever the last program left it, on nothing once that
# window has gone (a scripted run's desktop does that), and a click alone
# gives nothing the keyboard then: the focus is set on the window, and the
# click activates it as a person's would. Nothing shows that Wine took the
# click; the one short pause left is for that, every later step waits for
# what it makes.
focus() {
  local deadline=$((SECONDS + 30))
  until xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; do
    [ $SECONDS -lt $deadline ] || fail "the window $1 is not shown"
    sleep 0.1
  done
  xdotool windowfocus --sync "$1"
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}
# A failure the terminal journalled, in any run.
no_host_failure() {
  local line
  line=$(grep -m 1 '"routine":"host"' "$1") && fail "the terminal journalled a failure: ${line:0:300}"
  return 0
}

mkdir -p "$WORK/appdata"
(cd "$BIN" && ZRT_TERMINAL_APPDATA="Z:$WORK/appdata" exec wine zrt-terminal.exe >"$JOURNAL" 2>"$WORK/stderr.txt") &
pid=$!

main=$(wait_window 90 '^zrt-terminal$') || fail "the terminal's window did not appear"
wait_viewable 20 "$main" || fail "the terminal's window is not shown"
# The empty column beside the lists, where the panel will go.
focus "$main" 1000 500
xdotool key ctrl+x
login=$(wait_window 20 '^登录$') || fail "Ctrl+X did not open the 登录 dialog"
shot login
focus "$login" 6 6
xdotool key Return
wait_window 20 '^zrt-terminal - F1 期货$' >/dev/null || fail "Enter did not log in F1 (no such title)"
for _ in $(seq 30); do
  [ -z "$(xdotool search --name '^登录$' 2>/dev/null)" ] && break
  sleep 0.3
done
[ -z "$(xdotool search --name '^登录$' 2>/dev/null)" ] || fail "the 登录 dialog is still open"

focus "$main" 1000 500
xdotool key ctrl+x
wait_journal 20 '"id":10000854' || fail "Ctrl+X did not switch keyboard order mode on"
focus "$main" 1000 500
xdotool key ctrl+F1
wait_journal 20 '"ev":"insert","answer":0' || fail "Ctrl+F1 sent no order"
grep -q '"ev":"order".*"63":"IF2701"' "$JOURNAL" || fail "the exchange has no order on the first contract, IF2701"
shot trading
MODEL=$WORK/appdata/zrt-terminal/model.json
wait_journal 20 '下单快捷键' "$MODEL" 2>/dev/null || fail "the model with its hot keys was not saved to the application-data folder"
no_host_failure "$JOURNAL"

# The next run starts from what this one saved: the account is logged in, and
# the send key the trader changed (Ctrl+F1 to Ctrl+F9) is the one that works.
kill "$pid"
wait "$pid" 2>/dev/null
pid=
python3 - "$MODEL" <<'PY' || fail "the saved model has no Ctrl+F1 row to change"
import json, sys
path = sys.argv[1]
with open(path, encoding="utf-8-sig") as f:
    model = json.load(f)
changed = 0
def change(value):
    global changed
    if isinstance(value, dict):
        rows = value.get("下单快捷键")
        if isinstance(rows, list):
            for row in rows:
                if isinstance(row, dict) and row.get("控制键") == 2 and row.get("快捷键") == 0x70:
                    row["快捷键"] = 0x78
                    changed += 1
        for v in value.values():
            change(v)
    elif isinstance(value, list):
        for v in value:
            change(v)
change(model)
with open(path, "w", encoding="utf-8") as f:
    json.dump(model, f, ensure_ascii=False)
sys.exit(0 if changed else 1)
PY
SECOND=$WORK/second.jsonl
(cd "$BIN" && ZRT_TERMINAL_APPDATA="Z:$WORK/appdata" exec wine zrt-terminal.exe >"$SECOND" 2>"$WORK/stderr.txt") &
pid=$!
main=$(wait_window 90 '^zrt-terminal - F1 期货$') || fail "the next run did not remember the account"
wait_viewable 20 "$main" || fail "the next run's window is not shown"
focus "$main" 1000 500
xdotool key ctrl+x
wait_journal 20 '"id":10000854' "$SECOND" || fail "Ctrl+X did not switch keyboard order mode on in the next run"
focus "$main" 1000 500
xdotool key ctrl+F9
wait_journal 20 '"ev":"insert","answer":0' "$SECOND" || fail "the changed key Ctrl+F9 sent no order in the next run"
# The old key, then the new one again: once the second order is journalled,
# anything the old key did is journalled before it.
xdotool key ctrl+F1
xdotool key ctrl+F9
deadline=$((SECONDS + 20))
while [ "$(grep -c '"ev":"insert","answer":0' "$SECOND")" -lt 2 ] && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
[ "$(grep -c '"ev":"insert","answer":0' "$SECOND")" -ge 2 ] || fail "the changed key Ctrl+F9 sent no second order"
[ "$(grep -c '"ev":"insert"' "$SECOND")" -eq 2 ] || fail "Ctrl+F1, no longer a hot key, sent an order in the next run"
no_host_failure "$SECOND"
echo "real input: login, panel and Ctrl+F1 order through X key events; the next run remembers the account and the changed key Ctrl+F9 ($(grep -c '"ev":"order"' "$JOURNAL") + $(grep -c '"ev":"order"' "$SECOND") order lines)"
