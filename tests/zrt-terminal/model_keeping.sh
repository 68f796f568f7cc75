#!/usr/bin/env bash
# The terminal program keeping its model, as real processes on real folders:
# a folder that cannot be made and a read-only one are told to the trader and
# the exit code says nothing was kept; a second terminal on a folder in use
# asks, and quits or runs without saving; a setting written by the host is on
# disk before the program is killed.
#   tests/zrt-terminal/model_keeping.sh BIN_DIR
# Run it inside scripts/wine-session.
set -uo pipefail
BIN=$(cd "$1" && pwd)
WORK=$(mktemp -d)
holder=
mounted=
finish() {
  [ -n "$holder" ] && kill -9 "$holder" 2>/dev/null
  [ -n "$mounted" ] && umount "$mounted"
  [ -n "${KEEP:-}" ] && echo "kept $WORK" >&2 || rm -rf "$WORK"
}
trap finish EXIT
failures=0
fail() {
  echo "model keeping: FAILED: $*" >&2
  failures=$((failures + 1))
}
# run NAME MODEL SCRIPT_LINES...: the journal in $WORK/NAME.jsonl, the exit code in $code.
run() {
  local name=$1 model=$2
  shift 2
  printf '%s\n' "$@" >"$WORK/$name.txt"
  (cd "$BIN" && wine zrt-terminal.exe --script "Z:$WORK/$name.txt" --model "Z:$model" \
    >"$WORK/$name.jsonl" 2>"$WORK/$name.err")
  code=$?
}
has() { grep -q -- "$2" "$WORK/$1.jsonl"; }
count() { grep -c -- "$2" "$WORK/$1.jsonl"; }

LOGIN='login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}'
KEYS='config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":2,"快捷键":112,"动作":16,"买卖":48,"开平":48}]}'
LIMIT='config 下单设置 {"单笔最大手数":1}'
TRADE=('key Ctrl+X' 'select rb2701' 'key Ctrl+F1')

# A folder that cannot be made (a file stands where it would go): told once
# in a box and then on the status line, trading goes on, the exit code is 3.
touch "$WORK/blocker"
run unmakable "$WORK/blocker/zrt-terminal/model.json" "$LOGIN" "$KEYS" "$LIMIT" "${TRADE[@]}" 'show main'
[ "$code" = 3 ] || fail "a folder that cannot be made: exit code $code, not 3"
[ "$(count unmakable '"ev":"msgbox".*"text":"The terminal cannot save its model: cannot make the folder')" = 1 ] ||
  fail "a folder that cannot be made is not told exactly once in a box"
has unmakable '"ev":"status","text":"Nothing is being kept: cannot make the folder' ||
  fail "a folder that cannot be made is not on the status line"
has unmakable '"ev":"main",.*"status":"Nothing is being kept: cannot make the folder' ||
  fail "the window's status line does not show that nothing is kept"
has unmakable '"ev":"insert","answer":0' || fail "the hot key traded nothing while nothing could be kept"

# A read-only folder (a read-only mount, which holds for root too): the
# model loads, the first save fails and is told, the file is as it was.
mkdir -p "$WORK/ro/zrt-terminal"
run first "$WORK/ro/zrt-terminal/model.json" "$LOGIN"
[ "$code" = 0 ] || fail "the first run on a writable folder: exit code $code"
cp "$WORK/ro/zrt-terminal/model.json" "$WORK/before.json"
# The wine server opens and renames files itself, so the mount is one every
# process sees; it goes when the test ends.
if mount --bind "$WORK/ro/zrt-terminal" "$WORK/ro/zrt-terminal" 2>/dev/null; then
  mounted="$WORK/ro/zrt-terminal"
  mount -o remount,bind,ro "$mounted" || fail "cannot make the folder read-only"
  run readonly "$WORK/ro/zrt-terminal/model.json" "$KEYS" "${TRADE[@]}"
  [ "$code" = 3 ] || fail "a read-only folder: exit code $code, not 3"
  [ "$(count readonly '"ev":"msgbox".*"text":"The terminal cannot save its model: ')" = 1 ] ||
    fail "a read-only folder is not told exactly once in a box"
  has readonly '"ev":"status","text":"Nothing is being kept: ' || fail "a read-only folder is not on the status line"
  has readonly '"ev":"insert","answer":0' || fail "the loaded account traded nothing in a read-only folder"
  cmp -s "$WORK/before.json" "$WORK/ro/zrt-terminal/model.json" || fail "the read-only folder's model changed"
  umount "$mounted" && mounted=
else
  echo "model keeping: no bind mount here (not root); the read-only folder is not tried"
fi

# Two terminals on one folder. The first holds it while it walks the market.
HOLD=(stopwatch\ holding 'tick 86400' 'tick 86400' 'tick 86400' 'tick 86400' 'tick 86400' 'tick 86400')
mkdir -p "$WORK/shared"
printf '%s\n' "$LOGIN" "${HOLD[@]}" >"$WORK/holder.txt"
(cd "$BIN" && exec wine zrt-terminal.exe --script "Z:$WORK/holder.txt" --model "Z:$WORK/shared/model.json" \
  >"$WORK/holder.jsonl" 2>"$WORK/holder.err") &
holder=$!
for _ in $(seq 100); do
  has holder '"ev":"stopwatch","name":"holding"' && break
  sleep 0.3
done
has holder '"ev":"stopwatch","name":"holding"' || fail "the first terminal did not start"
# Unanswered, the question quits; answered yes, the terminal runs and saves nothing.
run second "$WORK/shared/model.json" "$LIMIT"
[ "$code" = 4 ] || fail "a second terminal that declines: exit code $code, not 4"
has second '"ev":"msgbox".*"text":"The folder .* is in use by another terminal' ||
  fail "the second terminal did not say the folder is in use"
has second '"ev":"config' && fail "the second terminal ran its scenario after declining"
run third "$WORK/shared/model.json" 'answer yes' "$LOGIN" "$KEYS" "$LIMIT" "${TRADE[@]}"
[ "$code" = 0 ] || fail "a second terminal that runs without saving: exit code $code"
has third '"ev":"msgbox",.*"answer":6' || fail "the second terminal was not asked"
has third '"ev":"status","text":"Nothing is being kept: the folder .* is in use by another terminal' ||
  fail "running without saving is not on the status line"
has third '"ev":"insert","answer":0' || fail "the terminal running without saving did not trade"
grep -q '单笔最大手数' "$WORK/shared/model.json" 2>/dev/null &&
  fail "the terminal running without saving wrote the folder's model"

# A setting the host writes is saved at once: killed right after, the next
# run refuses an order over the new limit.
printf '%s\n' "$LOGIN" "$LIMIT" 'stopwatch written' "${HOLD[@]}" >"$WORK/killed.txt"
mkdir -p "$WORK/kept"
(cd "$BIN" && exec wine zrt-terminal.exe --script "Z:$WORK/killed.txt" --model "Z:$WORK/kept/model.json" \
  >"$WORK/killed.jsonl" 2>"$WORK/killed.err") &
killed=$!
for _ in $(seq 100); do
  has killed '"ev":"stopwatch","name":"written"' && break
  sleep 0.3
done
kill -9 "$killed"
wait "$killed" 2>/dev/null
run after "$WORK/kept/model.json" 'order {"54":"SHFE","63":"rb2701","112":"1","117":"0","129":"3510","130":"2"}'
has after '超过单笔最大手数' || fail "the limit written before the kill is not in the next run"

kill -9 "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
holder=
[ "$failures" = 0 ] || exit 1
echo "model keeping: unwritable folders told, a folder in use asked, a written setting kept through a kill"
