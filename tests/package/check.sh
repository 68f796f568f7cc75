#!/usr/bin/env bash
# The package as a Windows user gets it: built from BIN_DIR, unpacked into an
# empty folder, and the demo run from there in a fresh Wine prefix with nothing
# of the build tree on the path; the journal must show the demo's trades.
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
(cd "$APP" && run_clean wine zrt-terminal.exe --script demo.txt >"$WORK/journal.jsonl" 2>"$WORK/stderr.txt")
status=$?
[ $status -eq 0 ] || fail "the demo exited with $status"
grep -q '"ev":"order"' "$WORK/journal.jsonl" || fail "no order in the journal"
grep -q '"ev":"fill"' "$WORK/journal.jsonl" || fail "no fill in the journal"
grep -q '"ev":"panel"' "$WORK/journal.jsonl" || fail "no panel line in the journal"
# The fresh prefix has no font link: the terminal must find a face with Chinese
# glyphs among the installed fonts by itself.
grep -Eq '"ev":"font",.*"chinese":true' "$WORK/journal.jsonl" ||
  fail "no font with Chinese glyphs was chosen: $(grep '"ev":"font"' "$WORK/journal.jsonl" | head -n 1)"
if grep -q '"routine":"host"' "$WORK/journal.jsonl"; then fail "the host reported a failure: $(grep '"routine":"host"' "$WORK/journal.jsonl" | head -n 1)"; fi
echo "package check: $(ls "$APP" | wc -l) files, demo journal $(wc -l <"$WORK/journal.jsonl") lines"
run_clean wineserver -k >/dev/null 2>&1
run_clean wineserver -w >/dev/null 2>&1
rm -rf "$WORK"
