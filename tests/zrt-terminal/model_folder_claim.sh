#!/usr/bin/env bash
# One model folder is one claim however a terminal spells it: while a first
# terminal holds a folder, a second naming it in other letter case, with a
# trailing separator or with other separators is asked whether to run without
# saving, and declining quits before anything is written there; a folder
# inside it is another folder and is not asked about.
#   tests/zrt-terminal/model_folder_claim.sh BIN_DIR
# Run it inside scripts/wine-session.
set -uo pipefail
BIN=$(cd "$1" && pwd)
WORK=$(mktemp -d)
holder=
finish() {
  [ -n "$holder" ] && kill -9 "$holder" 2>/dev/null
  [ -n "${KEEP:-}" ] && echo "kept $WORK" >&2 || rm -rf "$WORK"
}
trap finish EXIT
failures=0
fail() {
  echo "model folder claim: FAILED: $*" >&2
  failures=$((failures + 1))
}
has() { grep -q -- "$2" "$WORK/$1.jsonl"; }

LOGIN='login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}'
LIMIT='config 下单设置 {"单笔最大手数":1}'

# The first terminal holds the folder while it walks the market.
mkdir -p "$WORK/shared/inner"
printf '%s\n' "$LOGIN" 'stopwatch holding' 'tick 86400' 'tick 86400' 'tick 86400' 'tick 86400' >"$WORK/holder.txt"
(cd "$BIN" && exec wine zrt-terminal.exe --script "Z:$WORK/holder.txt" --model "Z:$WORK/shared/model.json" \
  >"$WORK/holder.jsonl" 2>"$WORK/holder.err") &
holder=$!
for _ in $(seq 200); do
  has holder '"ev":"stopwatch","name":"holding"' && break
  sleep 0.3
done
has holder '"ev":"stopwatch","name":"holding"' || {
  echo "model folder claim: FAILED: the first terminal did not start: $(head -c 300 "$WORK/holder.err")" >&2
  exit 1
}

# The whole path in the other letter case (the drive too); Wine finds the
# folder whatever the case, as Windows does.
other=$(printf '%s' "Z:$WORK/shared" | tr 'a-zA-Z' 'A-Za-z')
backslashed=$(printf '%s' "$other" | tr '/' '\\')
# name, model path, whether it is asked
while read -r name model asked; do
  printf '%s\n' "$LIMIT" >"$WORK/$name.txt"
  (cd "$BIN" && wine zrt-terminal.exe --script "Z:$WORK/$name.txt" --model "$model" \
    >"$WORK/$name.jsonl" 2>"$WORK/$name.err")
  code=$?
  if [ "$asked" = yes ]; then
    [ "$code" = 4 ] || fail "$name ($model): exit code $code, not 4 (declined)"
    has "$name" '"ev":"msgbox".*"text":"文件夹 .* 正由另一个终端使用' ||
      fail "$name ($model): not asked whether the folder is in use"
    # Each row on its own: a model saved over goes with its failure.
    grep -q '单笔最大手数' "$WORK/shared/model.json" 2>/dev/null &&
      fail "$name ($model): saved over the first terminal's model" && rm -f "$WORK/shared/model.json"
  else
    [ "$code" = 0 ] || fail "$name ($model): exit code $code"
    has "$name" '正由另一个终端使用' && fail "$name ($model): asked about a folder no one holds"
    grep -q '单笔最大手数' "$WORK/shared/inner/model.json" 2>/dev/null || fail "$name ($model): its model was not kept"
  fi
done <<ROWS
other-case $other/model.json yes
trailing-dot $other/./model.json yes
trailing-dot-dot $other/inner/../model.json yes
backslashes $backslashed\\.\\model.json yes
inside Z:$WORK/shared/inner/model.json no
ROWS
[ "$failures" = 0 ] || exit 1
echo "model folder claim: the folder in use is asked about in other case, with trailing and other separators;" \
  "a folder inside it is not"
