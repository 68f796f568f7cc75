# shellcheck shell=bash
# What the real-input tests share: waiting for the terminal's windows and
# journal lines, and giving a window the keyboard. Sourced; the test defines
# fail and JOURNAL (the journal wait_journal reads by default).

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
# Waits up to $1 seconds until no window's title matches $2.
wait_gone() {
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    [ -z "$(xdotool search --name "$2" 2>/dev/null)" ] && return 0
    sleep 0.3
  done
  return 1
}
# Waits up to $1 seconds for a line matching $2 in the journal $3 ($JOURNAL
# by default).
wait_journal() {
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    grep -q "$2" "${3:-$JOURNAL}" && return 0
    sleep 0.1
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
# A failure the terminal journalled, in the journal $1.
no_host_failure() {
  local line
  line=$(grep -m 1 '"routine":"host"' "$1") && fail "the terminal journalled a failure: ${line:0:300}"
  return 0
}
