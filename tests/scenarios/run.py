#!/usr/bin/env python3
"""Plays scenario files through the terminal program and checks each journal
against the expectations written in the scenario itself:

    #> {"ev":"panel","focus":17222}    a later journal line matches this
    #! {"ev":"broadcast"}               no line matches, from the last match
                                       to the next (or to the end)
    #= exit 1                          the program's exit code (default 0)

A pattern matches a line when every member it names matches: objects by
member, lists when each pattern element matches a later element of the list,
a text that starts with "*" by the end of the text ("*设置超2价" matches a
time-stamped log line), anything else by equality.

A file without a "#>" line fails as "no expectation", and a "#" followed by
blanks and ">", "!" or "=" is an error, not a comment; no files is an error.

    tests/scenarios/run.py TERMINAL_DIR SCENARIO...

Run inside a Wine session (scripts/wine-session); prints one line per
scenario and exits 1 when any failed.
"""
import json
import os
import re
import subprocess
import sys

# "# >" or "#  !" is a mistyped expectation, not a comment: read as a comment it
# would silently check nothing.
MISTYPED = re.compile(r"#\s+[>!=]")


class ScenarioError(Exception):
    pass


def matches(pattern, value):
    if isinstance(pattern, dict):
        return isinstance(value, dict) and all(k in value and matches(p, value[k]) for k, p in pattern.items())
    if isinstance(pattern, list):
        if not isinstance(value, list):
            return False
        i = 0
        for p in pattern:
            while i < len(value) and not matches(p, value[i]):
                i += 1
            if i == len(value):
                return False
            i += 1
        return True
    if isinstance(pattern, str) and pattern.startswith("*"):
        return isinstance(value, str) and value.endswith(pattern[1:])
    return pattern == value


def read_expectations(path):
    expectations, exit_code = [], 0
    with open(path, encoding="utf-8-sig") as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if MISTYPED.match(text):
                raise ScenarioError(f"line {number}: a blank between '#' and its mark: {text[:80]}")
            if text.startswith("#="):
                words = text[2:].split()
                if len(words) != 2 or words[0] != "exit" or not re.fullmatch(r"-?\d+", words[1]):
                    raise ScenarioError(f"line {number}: expected '#= exit N': {text[:80]}")
                exit_code = int(words[1])
            elif text.startswith("#>") or text.startswith("#!"):
                try:
                    pattern = json.loads(text[2:])
                except ValueError as e:
                    raise ScenarioError(f"line {number}: not a JSON pattern ({e})")
                expectations.append((text[1], pattern, number))
    if not any(kind == ">" for kind, _, _ in expectations):
        raise ScenarioError("no expectation: the file holds no '#>' line")
    return expectations, exit_code


def check(journal, expectations):
    """The first failure as a text, or None."""
    position, pending = 0, []

    def forbidden(end):
        for kind, pattern, number in pending:
            for line in journal[position:end]:
                if matches(pattern, line):
                    return f"line {number}: forbidden line seen: {json.dumps(line, ensure_ascii=False)[:300]}"
        return None

    for kind, pattern, number in expectations:
        if kind == "!":
            pending.append((kind, pattern, number))
            continue
        found = next((i for i in range(position, len(journal)) if matches(pattern, journal[i])), None)
        if found is None:
            failure = f"line {number}: no later journal line matches {json.dumps(pattern, ensure_ascii=False)}"
            # The nearest miss says what happened instead: the next line of the same kind.
            kind_of = pattern.get("ev") if isinstance(pattern, dict) else None
            near = next((line for line in journal[position:] if kind_of and line.get("ev") == kind_of), None)
            if near is not None:
                failure += f"; the next {kind_of} line was {json.dumps(near, ensure_ascii=False)[:600]}"
            return failure
        failure = forbidden(found)
        if failure:
            return failure
        position, pending = found + 1, []
    return forbidden(len(journal))


def run(terminal_dir, path):
    try:
        expectations, exit_code = read_expectations(path)
    except ScenarioError as e:
        return str(e)
    target = "Z:" + os.path.abspath(path)
    result = subprocess.run(["wine", "zrt-terminal.exe", "--script", target], cwd=terminal_dir,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    journal = []
    for raw in result.stdout.decode("utf-8", "replace").splitlines():
        try:
            journal.append(json.loads(raw))
        except ValueError:
            return f"not a JSON line: {raw[:200]}"
    if result.returncode != exit_code:
        return f"exit code {result.returncode}, expected {exit_code}: {result.stderr.decode('utf-8', 'replace')[-500:]}"
    hosts = [line for line in journal if line.get("ev") == "log" and line.get("routine") == "host"]
    if hosts:
        return f"the terminal journalled a failure: {json.dumps(hosts[0], ensure_ascii=False)[:300]}"
    return check(journal, expectations)


def main():
    if len(sys.argv) < 2:
        print("usage: run.py TERMINAL_DIR SCENARIO...", file=sys.stderr)
        return 2
    terminal_dir, paths = sys.argv[1], sys.argv[2:]
    if not paths:
        print("scenarios: no scenario files given", file=sys.stderr)
        return 1
    failed = 0
    for path in paths:
        failure = run(terminal_dir, path)
        name = os.path.basename(path)
        print(f"{name}: {'ok' if failure is None else 'FAILED ' + failure}")
        failed += failure is not None
    print(f"scenarios: {len(paths) - failed} of {len(paths)} passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
