#!/usr/bin/env bash
# The terminal driven as a person drives it, with key events through the X
# server (xdotool), on a virtual display: a first run with an empty
# application-data folder, Ctrl+X, the "登录" dialog, Enter, Ctrl+X opens the
# panel, the default hot key Ctrl+F1 sends an order, and the journal shows it.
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
wait_journal() {
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    grep -q "$2" "$JOURNAL" && return 0
    sleep 0.3
  done
  return 1
}
# Gives an X window the keyboard: without a window manager a click does.
focus() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}

mkdir -p "$WORK/appdata"
(cd "$BIN" && ZRT_TERMINAL_APPDATA="Z:$WORK/appdata" exec wine zrt-terminal.exe >"$JOURNAL" 2>"$WORK/stderr.txt") &
pid=$!

main=$(wait_window 90 '^zrt-terminal$') || fail "the terminal's window did not appear"
sleep 1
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
sleep 1
xdotool key ctrl+F1
wait_journal 20 '"ev":"insert","answer":0' || fail "Ctrl+F1 sent no order"
grep -q '"ev":"order".*"63":"IF2701"' "$JOURNAL" || fail "the exchange has no order on the first contract, IF2701"
sleep 1.5  # the terminal's list refreshes once a second
shot trading
[ -f "$WORK/appdata/zrt-terminal/model.json" ] || fail "the model was not saved to the application-data folder"
grep -q '下单快捷键' "$WORK/appdata/zrt-terminal/model.json" || fail "the saved model has no hot keys"

# The next run starts from what this one saved: the account is logged in.
kill "$pid"
wait "$pid" 2>/dev/null
(cd "$BIN" && ZRT_TERMINAL_APPDATA="Z:$WORK/appdata" exec wine zrt-terminal.exe >"$WORK/second.jsonl" 2>"$WORK/stderr.txt") &
pid=$!
wait_window 90 '^zrt-terminal - F1 期货$' >/dev/null || fail "the next run did not remember the account"
echo "real input: login, panel and Ctrl+F1 order through X key events ($(grep -c '"ev":"order"' "$JOURNAL") order lines)"
