#!/usr/bin/env bash
# The terminal program keeping its model, as real processes on real folders:
# a folder that cannot be made and a read-only one are told to the trader and
# the exit code says nothing was kept; a second terminal on a folder in use
# asks, and quits or runs without saving; a setting written by the host is on
# disk before the program is killed; a figure out of range refuses the model
# with its place; an account below 0 logs in on the next start; a link
# planted beside the model is never followed, a model that is a link is
# written through and a link to nothing is refused. The links are made on the
# Linux side (ln -s): Wine follows them as the file system does.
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
[ "$(count unmakable '"ev":"msgbox".*"text":"终端无法保存模型：无法创建文件夹')" = 1 ] ||
  fail "a folder that cannot be made is not told exactly once in a box"
has unmakable '"ev":"status","text":"未保存任何内容：无法创建文件夹' ||
  fail "a folder that cannot be made is not on the status line"
has unmakable '"ev":"main",.*"status":"未保存任何内容：无法创建文件夹' ||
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
if mount --bind "$WORK/ro/zrt-terminal" "$WORK/ro/zrt-terminal" 2>"$WORK/mount.err"; then
  mounted="$WORK/ro/zrt-terminal"
  mount -o remount,bind,ro "$mounted" || fail "cannot make the folder read-only"
  run readonly "$WORK/ro/zrt-terminal/model.json" "$KEYS" "${TRADE[@]}"
  [ "$code" = 3 ] || fail "a read-only folder: exit code $code, not 3"
  [ "$(count readonly '"ev":"msgbox".*"text":"终端无法保存模型：')" = 1 ] ||
    fail "a read-only folder is not told exactly once in a box"
  has readonly '"ev":"status","text":"未保存任何内容：' || fail "a read-only folder is not on the status line"
  has readonly '"ev":"insert","answer":0' || fail "the loaded account traded nothing in a read-only folder"
  cmp -s "$WORK/before.json" "$WORK/ro/zrt-terminal/model.json" || fail "the read-only folder's model changed"
  umount "$mounted" && mounted=
else
  fail "the read-only folder cannot be tried: it takes a bind mount, which needs root: $(cat "$WORK/mount.err")"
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
has second '"ev":"msgbox".*"text":"文件夹 .* 正由另一个终端使用：.*是：运行本终端，但不保存任何内容；\\n否：退出。"' ||
  fail "the second terminal did not say the folder is in use"
has second '"ev":"config' && fail "the second terminal ran its scenario after declining"
run third "$WORK/shared/model.json" 'answer yes' "$LOGIN" "$KEYS" "$LIMIT" "${TRADE[@]}"
[ "$code" = 0 ] || fail "a second terminal that runs without saving: exit code $code"
has third '"ev":"msgbox",.*"answer":6' || fail "the second terminal was not asked"
has third '"ev":"status","text":"未保存任何内容：文件夹 .* 正由另一个终端使用' ||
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

# A figure out of range refuses the model with the member's place, as a
# damaged file is refused: told, the session goes on from memory, the file is
# never saved over and the exit code says nothing was kept.
mkdir -p "$WORK/figures"
run figures-first "$WORK/figures/model.json" "$LOGIN"
[ "$code" = 0 ] || fail "the first run of the figures' model: exit code $code"
cp "$WORK/figures/model.json" "$WORK/figures-good.json"
while read -r member value why; do
  cp "$WORK/figures-good.json" "$WORK/figures/model.json"
  index=$(python3 - "$WORK/figures/model.json" "$member" "$value" <<'PY'
import json, sys
path, member, value = sys.argv[1:]
with open(path, encoding="utf-8") as f:
    model = json.load(f)
index = next(i for i, c in enumerate(model["contracts"]) if c["code"] == "rb2701")
model["contracts"][index][member] = json.loads(value)
with open(path, "w", encoding="utf-8") as f:
    json.dump(model, f, ensure_ascii=False)
print(index)
PY
  )
  cp "$WORK/figures/model.json" "$WORK/figures-bad.json"
  run figures "$WORK/figures/model.json" "$LOGIN" "$KEYS" "${TRADE[@]}"
  place="contracts\[$index\]\.$member: $why"
  [ "$code" = 3 ] || fail "$member $value: exit code $code, not 3"
  grep -q "已损坏（$place），保持原样" "$WORK/figures.err" ||
    fail "$member $value is not refused with its place: $(head -c 300 "$WORK/figures.err")"
  has figures '"ev":"status","text":"未保存任何内容：模型文件 .* 已损坏' ||
    fail "$member $value: the refused model is not on the status line"
  has figures '"ev":"insert","answer":0' || fail "$member $value: the session did not go on from memory"
  cmp -s "$WORK/figures-bad.json" "$WORK/figures/model.json" || fail "$member $value: the refused model was saved over"
done <<'ROWS'
marginRate -1 a number from 0 to 1 is expected
decimals 400 a whole number from 0 to 8 is expected
limitRatio 1e300 a number from 0 to 1 is expected
ROWS

# An account whose loss passed its funds (5000 - 15020) logs out; the next
# start logs it in again at its balance below 0, and it cannot open anything.
mkdir -p "$WORK/loss"
run loss "$WORK/loss/model.json" 'login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1,"funds":5000}' \
  'order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3501","130":"1"}' \
  'quote rb2701 {"last":2000,"bid":1999,"ask":2001,"upperLimit":4000,"lowerLimit":1000}' \
  'order {"54":"SHFE","63":"rb2701","112":"1","117":"1","129":"1999","130":"1"}' 'logout'
[ "$code" = 0 ] || fail "the losing run: exit code $code"
grep -q '"funds":-10020' "$WORK/loss/model.json" || fail "the model does not keep the balance -10020"
run loss-next "$WORK/loss/model.json" "$LOGIN" 'show main' \
  'order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"2001","130":"1"}'
[ "$code" = 0 ] || fail "the next start did not log in the account below 0: $(head -c 300 "$WORK/loss-next.err")"
has loss-next '"ev":"main",.*"title":"zrt-terminal - F1 期货"' || fail "the account below 0 is not logged in"
has loss-next '"ev":"order",.*"OrderStatus":"rejected",.*"StatusText":"可用资金不足"' ||
  fail "the account below 0 was not refused an open"

# A link planted under the old temporary name: the save makes a file of its
# own beside the model and never opens the link or what it leads to.
mkdir -p "$WORK/planted"
printf 'not the model\n' >"$WORK/victim.txt"
cp "$WORK/victim.txt" "$WORK/victim-before.txt"
run planted-first "$WORK/planted/model.json" "$LOGIN"
ln -s "$WORK/victim.txt" "$WORK/planted/model.json.tmp"
run planted "$WORK/planted/model.json" "$LIMIT"
[ "$code" = 0 ] || fail "a planted temporary link: exit code $code"
cmp -s "$WORK/victim-before.txt" "$WORK/victim.txt" || fail "the save wrote into what the planted link leads to"
[ -L "$WORK/planted/model.json.tmp" ] || fail "the planted link is gone"
[ -f "$WORK/planted/model.json" ] && [ ! -L "$WORK/planted/model.json" ] || fail "the model is not a file of its own"
grep -q '单笔最大手数' "$WORK/planted/model.json" || fail "the model was not saved beside the planted link"
[ "$(ls "$WORK/planted" | wc -l)" = 2 ] || fail "a temporary file was left: $(ls "$WORK/planted")"

# A model that is a link is written through: the file it leads to is
# replaced, the link stays, and the next run reads the model through it.
mkdir -p "$WORK/linked" "$WORK/elsewhere"
run linked-first "$WORK/elsewhere/model.json" "$LOGIN"
ln -s "$WORK/elsewhere/model.json" "$WORK/linked/model.json"
run linked "$WORK/linked/model.json" "$LIMIT"
[ "$code" = 0 ] || fail "a model that is a link: exit code $code"
[ -L "$WORK/linked/model.json" ] || fail "the link was replaced by a file"
[ "$(readlink "$WORK/linked/model.json")" = "$WORK/elsewhere/model.json" ] || fail "the link leads elsewhere now"
grep -q '单笔最大手数' "$WORK/elsewhere/model.json" || fail "the model was not written through the link"
[ "$(ls "$WORK/linked" "$WORK/elsewhere" | grep -c '\.tmp$')" = 0 ] || fail "a temporary file was left beside a link"
run linked-next "$WORK/linked/model.json" 'order {"54":"SHFE","63":"rb2701","112":"1","117":"0","129":"3510","130":"2"}'
has linked-next '超过单笔最大手数' || fail "the next run did not read the model through the link"

# A link to nothing: the trader's model is not where it leads, so nothing is
# written, neither there nor over the link, and the trader is told.
mkdir -p "$WORK/dangling"
ln -s "$WORK/gone/model.json" "$WORK/dangling/model.json"
run dangling "$WORK/dangling/model.json" "$LOGIN" "$KEYS"
[ "$code" = 3 ] || fail "a link to nothing: exit code $code, not 3"
has dangling '"ev":"status","text":"未保存任何内容：.*model.json 是指向不存在之处的链接' ||
  fail "a link to nothing is not told on the status line"
[ -L "$WORK/dangling/model.json" ] || fail "the link to nothing was replaced"
[ ! -e "$WORK/gone" ] || fail "something was written where the link leads"

[ "$failures" = 0 ] || exit 1
echo "model keeping: unwritable folders told, a folder in use asked, a written setting kept through a kill," \
  "figures out of range refused with their place, an account below 0 logs in, planted and model links kept"
