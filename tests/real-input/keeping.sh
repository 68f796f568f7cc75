#!/usr/bin/env bash
# What a person's terminal keeps, driven with key events through the X server
# (xdotool) on a virtual display.
# 参数设置 confirmed with Enter and the terminal killed the moment the dialog
# has closed: the model file holds the change. The loop saves after every
# message it hands out, so the dialog is opened while the panel's 下单确认
# question is up: that question's own loop runs until it is answered, and only
# 确定's own save keeps the change before the idle save some seconds later.
# The model's folder made read-only while the terminal runs: the failed save
# is told in a box and on the status line; once the folder is writable again
# the next save clears the line. Every step waits for the window or the
# journal line it produces, never for a fixed time.
#   tests/real-input/keeping.sh BIN_DIR
# Run it inside scripts/wine-session, as root: the read-only folder is a bind
# mount, which every process sees (the wine server opens and renames files
# itself).
set -uo pipefail
BIN=$(cd "$1" && pwd)
WORK=$(mktemp -d)
APPDATA=$WORK/appdata
FOLDER=$APPDATA/zrt-terminal
MODEL=$FOLDER/model.json
JOURNAL=
pid=
mounted=
# shellcheck source=tests/real-input/lib.sh
source "$(dirname "$0")/lib.sh"

finish() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$mounted" ] && umount "$mounted"
  rm -rf "$WORK"
}
trap finish EXIT
fail() {
  echo "keeping: FAILED: $*" >&2
  [ -n "$JOURNAL" ] && tail -n 5 "$JOURNAL" >&2
  exit 1
}
# start NAME: a person's terminal on the application-data folder, its journal
# in $WORK/NAME.jsonl.
start() {
  JOURNAL=$WORK/$1.jsonl
  (cd "$BIN" && ZRT_TERMINAL_APPDATA="Z:$APPDATA" exec wine zrt-terminal.exe >"$JOURNAL" 2>"$WORK/$1.err") &
  pid=$!
}
stop() {
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  pid=
}
# Gives the terminal's window $1 the keyboard by a click on its status line,
# where a click does nothing else.
focus_main() {
  local HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep '^HEIGHT=')"
  focus "$1" 40 $((HEIGHT - 6))
}

# 参数设置 with a question of the panel up.
mkdir -p "$APPDATA"
start confirmed
main=$(wait_window 90 '^zrt-terminal$') || fail "the terminal's window did not appear"
wait_viewable 20 "$main" || fail "the terminal's window is not shown"
focus_main "$main"
xdotool key ctrl+x
login=$(wait_window 20 '^登录$') || fail "Ctrl+X did not open the 登录 dialog"
focus "$login" 6 6
xdotool key Return
wait_window 20 '^zrt-terminal - F1 期货$' >/dev/null || fail "Enter did not log in F1"
wait_gone 20 '^登录$' || fail "the 登录 dialog is still open"
focus_main "$main"
xdotool key ctrl+x
wait_journal 20 '"id":10000854' || fail "Ctrl+X did not switch keyboard order mode on"
# Ctrl+F2 sells with a question (the first run's hot keys).
focus_main "$main"
xdotool key ctrl+F2
wait_window 20 '^下单确认$' >/dev/null || fail "Ctrl+F2 asked nothing"
# 设置 > 参数设置… from the menu bar, by keys.
focus_main "$main"
xdotool key F10 Right Return Return
dialog=$(wait_window 20 '^参数设置$') || fail "F10, Right, Enter, Enter did not open 参数设置"
wait_viewable 20 "$dialog" || fail "参数设置 is not shown"
# The tab 键盘下单, then Right for the page 下单, Tab to 下单前检查 (on by
# default), Space turns it off, Enter is 确定.
focus "$dialog" 6 6
xdotool key Right Tab space Return
wait_journal 20 '"ev":"dialog".*"name":"参数设置"' || fail "参数设置 did not close on Enter"
stop
grep -q '"ev":"dialog","confirmed":true,"name":"参数设置"' "$JOURNAL" || fail "Enter did not confirm 参数设置"
python3 - "$MODEL" <<'PY' || fail "the model file does not hold 下单前检查 off after 确定 and a kill"
import json, sys
with open(sys.argv[1], encoding="utf-8-sig") as f:
    records = json.load(f)["settings"]["records"]
sys.exit(0 if records.get("下单设置", {}).get("下单前检查") is False else 1)
PY
no_host_failure "$JOURNAL"

# A folder read-only for a while: told, then the line cleared by the next
# save that succeeds (the idle save, as the market walks every second).
start unwritable
main=$(wait_window 90 '^zrt-terminal - F1 期货$') || fail "the next start did not remember the account"
mount --bind "$FOLDER" "$FOLDER" || fail "cannot bind-mount the model's folder"
mounted=$FOLDER
mount -o remount,bind,ro "$FOLDER" || fail "cannot make the model's folder read-only"
box=$(wait_window 40 '^zrt-terminal$') || fail "a save into the read-only folder was not told in a box"
wait_viewable 20 "$box" || fail "the box about the failed save is not shown"
focus "$box" 6 6
xdotool key Return
wait_journal 20 '"ev":"status","text":"未保存任何内容：' || fail "the failed save is not on the status line"
cp "$MODEL" "$WORK/before.json"
umount "$mounted" || fail "cannot make the model's folder writable again"
mounted=
# The line goes back to what it says while nothing is wrong: the start hint
# (the panel has not opened in this run) or nothing.
status_cleared() {
  local deadline=$((SECONDS + $1)) last
  while [ $SECONDS -lt $deadline ]; do
    last=$(grep '"ev":"status"' "$JOURNAL" | tail -n 1)
    case $last in
      *'"text":""'* | *'"text":"按 Ctrl+X '*) return 0 ;;
    esac
    sleep 0.2
  done
  return 1
}
status_cleared 40 || fail "the status line still says nothing is kept after the folder is writable again"
cmp -s "$WORK/before.json" "$MODEL" && fail "the model was not saved once the folder was writable again"
no_host_failure "$JOURNAL"
stop
echo "keeping: 参数设置's 确定 kept through a kill while a question was up; a read-only folder told on the status line and cleared once saving works again"
