#!/usr/bin/env bash
# The book window's placement under a real window manager: the program is
# started and quit under Xvfb with openbox. The first start opens maximized
# and returns to a place on the screen; each later start must put the
# window's frame where the last one left it, title bar on the screen; a
# window quit maximized comes back maximized. Every wait on the window
# system is bounded, and so is the whole run.
#   book_window_placement_under_wm.sh <KelvoSurvey> [<openbox>]
set -euo pipefail

program=$1
wm=${2:-openbox}

if [ "${INSIDE_DISPLAY:-}" != 1 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export XDG_CONFIG_HOME=$work/user XDG_CONFIG_DIRS=$work/system INSIDE_DISPLAY=1
  exec timeout 170 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$wm"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs a command that waits on the window system, for 20 seconds at most.
within() { timeout 20 "$@" || fail "no answer in time: $*"; }

"$wm" --sm-disable >/dev/null 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true' EXIT
# The manager is ready once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

# Starts the program and waits for its window: sets pid and id.
start() {
  QT_QPA_PLATFORM=xcb "$program" &
  pid=$!
  id=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --class KelvoSurvey | head -n 1) || true
  [ -n "$id" ] || fail "no window"
  # The manager has framed the window once it gives the frame's extents.
  for _ in $(seq 100); do
    xprop -id "$id" _NET_FRAME_EXTENTS | grep -q "=" && break
    sleep 0.1
  done
}

# The frame's top-left corner as "x,y".
frame() {
  local x y extents left top
  x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
  left=$(echo "$extents" | cut -d, -f1 | tr -d ' ')
  top=$(echo "$extents" | cut -d, -f3 | tr -d ' ')
  echo "$((x - left)),$((y - top))"
}

# The frame's right edge (exclusive).
frame_right() {
  local x width extents right
  x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
  width=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
  right=$(echo "$extents" | cut -d, -f2 | tr -d ' ')
  echo "$((x + width + right))"
}

screen_width() { xwininfo -root | awk '/Width:/ {print $2}'; }

maximized() { xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }

# A started window is maximized, or placed, once the program has asked the
# manager for it after showing the window: on a busy machine that comes a
# moment after the frame. Each waits up to 10 seconds.
opens_maximized() {
  for _ in $(seq 100); do
    maximized && return 0
    sleep 0.1
  done
  return 1
}
opens_at() {
  for _ in $(seq 100); do
    [ "$(frame)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

quit() {
  within xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
  wait "$pid" || fail "the program ended with an error"
}

# Clicks the title bar's maximize button (openbox's default theme puts it
# second from the right, 27 pixels left of the frame's right edge), then
# waits until the window is maximized ("on") or not ("off").
toggle_maximized() {
  local fy
  within xdotool windowactivate --sync "$id"
  fy=$(frame | cut -d, -f2)
  within xdotool mousemove --sync $(($(frame_right) - 27)) $((fy + 10)) click 1
  for _ in $(seq 50); do
    if [ "$1" = on ]; then maximized && break; else maximized || break; fi
    sleep 0.1
  done
}

# The first start opens maximized; un-maximized, the frame lies on the
# screen. Then a place of the user's: the frame moved to (150, 130).
start
opens_maximized || fail "the first start did not open maximized"
toggle_maximized off
maximized && fail "the window could not be un-maximized"
[ "$(frame | cut -d, -f1)" -ge 0 ] && [ "$(frame_right)" -le "$(screen_width)" ] ||
  fail "the window never placed returned to $(frame)..$(frame_right), off the screen"
echo "the first start opened maximized and returned to $(frame)..$(frame_right)"
within xdotool windowmove --sync "$id" 150 130
placed=$(frame)
quit

for cycle in 1 2 3; do
  start
  opens_at "$placed" || fail "start $cycle put the frame at $(frame), not at $placed"
  quit
done
echo "three starts kept the frame at $placed"

# Quit maximized: the next start is maximized with its title on the screen,
# and returns to the place it had.
start
toggle_maximized on
maximized || fail "the window could not be maximized"
quit
start
opens_maximized || fail "a window quit maximized opened unmaximized"
[ "$(frame | cut -d, -f2)" -ge 0 ] || fail "the maximized window's title is above the screen: $(frame)"
toggle_maximized off
[ "$(frame)" = "$placed" ] || fail "the window returned to $(frame), not to $placed"
quit
echo "a window quit maximized opened maximized, title on the screen, and returned to $placed"
