#!/usr/bin/env bash
# The running terminal archives the finished orders of past days: one day's
# orders, the clock on to the next day, exit; the model file keeps the live
# order, the day's archive the finished ones, and the next run goes on with the
# next number.
#   tests/terminal/archive_run.sh BIN_DIR      (in scripts/wine-session)
set -euo pipefail
BIN=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cat >"$WORK/day1.txt" <<'SCRIPT'
login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":"1"}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3501","130":"1"}
clock 2027-01-05 09:00:00
SCRIPT
cat >"$WORK/day2.txt" <<'SCRIPT'
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":"1"}
SCRIPT
run() { (cd "$BIN" && wine zrt-terminal.exe --script "Z:$WORK/$1" --model "Z:$WORK/model.json" >"$WORK/$1.jsonl" 2>"$WORK/$1.err"); }
run day1.txt
run day2.txt
python3 - "$WORK" <<'PY'
import json, sys
work = sys.argv[1]
def numbers(path, key):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return [o["159"] for o in (data["exchange"]["orders"] if key == "model" else data["orders"])]
model = numbers(f"{work}/model.json", "model")
archive = numbers(f"{work}/model.orders-20270104.json", "archive")
journal = [json.loads(line) for line in open(f"{work}/day2.txt.jsonl", encoding="utf-8") if line.startswith("{")]
placed = [l.get("159") for l in journal if l.get("ev") == "order"]
problems = []
if archive != ["00000002"]:
    problems.append(f"the archive holds {archive}, not the filled order 00000002")
if model != ["00000001", "00000003"]:
    problems.append(f"the model holds {model}, not the live order and the next day's")
if placed[:1] != ["00000003"]:
    problems.append(f"the next run numbered its order {placed[:1]}")
for p in problems:
    print("archive:", p)
print("archive: ok" if not problems else "archive: FAILED")
sys.exit(1 if problems else 0)
PY
