#!/usr/bin/env bash
# The terminal driven as a person drives it, with key events through the X
# server (xdotool), on a virtual display: a first run with an empty
# application-data folder, whose status line says how to start, Ctrl+X, the
# "登录" dialog, Enter, Ctrl+X opens the panel, the default hot key Ctrl+F1
# sends an order, and the journal shows it; a tap on the panel's title strip
# leaves it in place with the hot keys acting, a drag moves it.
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
# shellcheck source=tests/real-input/lib.sh
source "$(dirname "$0")/lib.sh"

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
# The keyboard order panel's X window (the terminal's window without a name
# about the panel's size); prints its id, left and top.
panel_window() {
  xwininfo -root -children | grep '"zrt-terminal.exe"' | grep 'has no name' |
    sed -n 's/^ *\(0x[0-9a-f]*\) .* \([0-9]*\)x\([0-9]*\)+\(-\?[0-9]*\)+\(-\?[0-9]*\) .*/\1 \2 \3 \4 \5/p' |
    while read -r id w h x y; do
      [ "$w" -gt 300 ] && [ "$w" -lt 600 ] && [ "$h" -gt 400 ] || continue
      xwininfo -id "$id" | grep -q IsViewable && { echo "$id $x $y"; break; }
    done
}
# The terminal's shown top-level X windows: id (hex), left and top on the root.
top_windows() {
  local id x y
  xwininfo -root -children | grep '"zrt-terminal.exe"' | grep -v '1x1+' |
    sed -n 's/^ *\(0x[0-9a-f]*\) .* [0-9]*x[0-9]*+\(-\?[0-9]*\)+\(-\?[0-9]*\) .*/\1 \2 \3/p' |
    while read -r id x y; do
      xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && echo "$id $x $y"
    done
}
# Where the X window $1 is now: "left top".
place_of() {
  xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left \([XY]\): *\(-\?[0-9]*\)/\2/p' | tr '\n' ' ' | sed 's/ $//'
}
# Waits up to $1 seconds until $2 lines in the journal $4 (the first run's by
# default) match $3.
wait_count() {
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(grep -c -- "$3" "${4:-$JOURNAL}")" -ge "$2" ] && return 0
    sleep 0.2
  done
  return 1
}
mkdir -p "$WORK/appdata"
(cd "$BIN" && ZRT_TERMINAL_APPDATA="Z:$WORK/appdata" exec wine zrt-terminal.exe >"$JOURNAL" 2>"$WORK/stderr.txt") &
pid=$!

main=$(wait_window 90 '^zrt-terminal$') || fail "the terminal's window did not appear"
wait_viewable 20 "$main" || fail "the terminal's window is not shown"
wait_journal 20 '"ev":"status","text":"按 Ctrl+X 登录，登录后再按 Ctrl+X 打开键盘下单"' ||
  fail "the first run's status line does not say how to start"
# The empty column beside the lists, where the panel will go.
focus "$main" 1000 500
xdotool key ctrl+x
login=$(wait_window 20 '^登录$') || fail "Ctrl+X did not open the 登录 dialog"
shot login
focus "$login" 6 6
xdotool key Return
wait_window 20 '^zrt-terminal - F1 期货$' >/dev/null || fail "Enter did not log in F1 (no such title)"
wait_gone 10 '^登录$' || fail "the 登录 dialog is still open"

focus "$main" 1000 500
xdotool key ctrl+x
wait_journal 20 '"id":10000854' || fail "Ctrl+X did not switch keyboard order mode on"
grep -q '"ev":"status","text":"按 Ctrl+X 打开键盘下单"' "$JOURNAL" ||
  fail "after the login the status line does not say that Ctrl+X opens the panel"
wait_journal 20 '"ev":"status","text":""' || fail "the status line still gives its hint with the panel open"
focus "$main" 1000 500
xdotool key ctrl+F1
wait_journal 20 '"ev":"insert","answer":0' || fail "Ctrl+F1 sent no order"
grep -q '"ev":"order".*"63":"IF2701"' "$JOURNAL" || fail "the exchange has no order on the first contract, IF2701"
shot trading
# The window moved through the X server, as a window manager moves it: the
# panel docked beside the lists goes with it, by as much.
main_hex=$(printf '0x%x' "$main")
read -r mx my < <(top_windows | awk -v id="$main_hex" '$1 == id {print $2, $3}')
read -r panel_id px py <<<"$(panel_window)"
[ -n "${panel_id:-}" ] || fail "no panel window beside the terminal's"
xdotool windowmove "$main" $((mx + 40)) $((my + 30))
moved=
for _ in $(seq 60); do
  read -r nx ny < <(top_windows | awk -v id="$panel_id" '$1 == id {print $2, $3}')
  [ "${nx:-}" = $((px + 40)) ] && [ "${ny:-}" = $((py + 30)) ] && { moved=1; break; }
  sleep 0.2
done
[ -n "$moved" ] || fail "the panel did not follow the window's move (it is at ${nx:-?},${ny:-?}, was at $px,$py)"
# A tap on the panel's title strip, the press and the release back to back as
# a touchpad gives them: the panel stays where it is when the pointer goes on,
# and the hot keys still act.
read -r panel px py <<<"$(panel_window)"
[ -n "$panel" ] || fail "no window of the panel's size is shown"
xdotool mousemove $((px + 12)) $((py + 10)) mousedown 1 mouseup 1
xdotool mousemove $((px - 300)) $((py + 200)) mousemove $((px - 320)) $((py + 240))
xdotool key ctrl+F1
wait_count 20 2 '"ev":"insert","answer":0' || fail "after a tap on the panel Ctrl+F1 sent no order"
[ "$(place_of "$panel")" = "$px $py" ] || fail "after a tap the panel followed the pointer to $(place_of "$panel")"
# Held down, a press on the title strip drags the panel, and the release ends
# it (pressed away from the tap, which it would make a double-click).
xdotool mousemove $((px + 60)) $((py + 10)) mousedown 1
deadline=$((SECONDS + 20))
step=0
while [ "$(place_of "$panel")" = "$px $py" ] && [ $SECONDS -lt $deadline ]; do
  step=$((step + 10))
  xdotool mousemove $((px + 60 - step)) $((py + 10 + step))
  sleep 0.2
done
xdotool mouseup 1
[ "$(place_of "$panel")" != "$px $py" ] || fail "the panel did not follow a drag on its title strip"
moved=$(place_of "$panel")
xdotool mousemove $((px - 200)) $((py + 300))
xdotool key ctrl+F1
wait_count 20 3 '"ev":"insert","answer":0' || fail "after a drag of the panel Ctrl+F1 sent no order"
[ "$(place_of "$panel")" = "$moved" ] || fail "after the drag's release the panel still followed the pointer"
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
echo "real input: login, panel and Ctrl+F1 order through X key events, the panel following a move of the window; the next run remembers the account and the changed key Ctrl+F9 ($(grep -c '"ev":"order"' "$JOURNAL") + $(grep -c '"ev":"order"' "$SECOND") order lines)"
