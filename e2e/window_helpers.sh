# Shell functions shared by the scripts that run the program in a real window under
# Xvfb (sourced, not run). find_window reads $app_pid, the program's process id.

# start_xvfb <folder>: the X server the test runs on; exports DISPLAY. When
# GLIMMOR_E2E_DISPLAY names a display (one the caller runs, e.g. ":5"), that display:
# the tests find their window by its title, so each holds the display alone, waiting
# for a lock on it (fd 9) while another test has it. Otherwise a private Xvfb on a
# display number it picks itself (written to <folder>/display through fd 3), with
# $xvfb_pid set. Answers 1 when no display can be had (a private one within 10 s).
start_xvfb() {
  if [ -n "${GLIMMOR_E2E_DISPLAY:-}" ]; then
    export DISPLAY=$GLIMMOR_E2E_DISPLAY
    exec 9>"${TMPDIR:-/tmp}/glimmor-e2e-display${DISPLAY//[^0-9A-Za-z]/_}.lock"
    flock -w 280 9 || return 1
    xdotool getdisplaygeometry >/dev/null 2>&1
    return
  fi
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || return 1
  export DISPLAY=":$(head -n1 "$1/display")"
}

# Ends the program ($app_pid) and the Xvfb ($xvfb_pid) that are still running.
stop_program_and_xvfb() {
  if [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null; then wait "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ] && kill -9 "$xvfb_pid" 2>/dev/null; then wait "$xvfb_pid" 2>/dev/null || true; fi
}

# What LD_PRELOAD needs for the program to run under LeakSanitizer with its leak check at
# exit. The sound library that Allegro's ALSA driver loads keeps its configuration in a
# global it never frees, and Allegro unloads it at exit: LeakSanitizer then reports those
# blocks as lost in an unknown module. Kept loaded, they stay reachable, and every other
# leak is still reported. Prints nothing where the library is missing.
leak_check_preload() {
  local lib
  for lib in /usr/lib/*/libasound.so.2 /usr/lib/libasound.so.2; do
    [ -e "$lib" ] && echo "$lib" && return 0
  done
  return 0
}

# Start-up messages (no sound card here) come as xmessage boxes: dismiss them.
dismiss_messages() {
  for w in $(xdotool search --name '^xmessage$' 2>/dev/null); do xdotool windowkill "$w" 2>/dev/null; done
}
window_size() { xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: //p'; }
find_window() {  # find_window <size>
  for _ in $(seq 1 150); do
    dismiss_messages
    kill -0 "$app_pid" 2>/dev/null || return 1
    local w
    w=$(xdotool search --name '^Glimmor : Brightwork$' 2>/dev/null | head -n1)
    if [ -n "$w" ] && [ "$(window_size "$w")" = "$1" ]; then echo "$w"; return 0; fi
    sleep 0.2
  done
  return 1
}
# with_alt <key>...: the keys typed while Alt is held.
with_alt() { xdotool keydown alt; sleep 0.1; xdotool key "$@"; sleep 0.1; xdotool keyup alt; sleep 0.5; }
# open_window <start function> <what>: runs the start function (which starts the program
# and sets $app_pid) and finds its 640x350 window ($win). On a heavily loaded machine
# Allegro now and then fails to open its display device at start-up and the program
# ends at once: such a start is tried again, three starts in all. A program that is
# still running without its window is not restarted. Reads the start log $work/app.log.
open_window() {
  local start=$1 what=$2 attempt
  for attempt in 1 2 3; do
    "$start"
    win=$(find_window 640x350) && return 0
    kill -0 "$app_pid" 2>/dev/null && return 1
    wait "$app_pid" 2>/dev/null
    app_pid=""
    echo "the program ended before its window appeared ($what, start $attempt):" \
      "$(grep -v '^ALSA' "$work/app.log" 2>/dev/null | tail -n1)"
    sleep 1
  done
  return 1
}
