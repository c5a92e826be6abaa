#!/usr/bin/env bash
# One real-window scenario: the program in its window under its own Xvfb (or on the X
# display that GLIMMOR_E2E_DISPLAY names), driven with xdotool by the scenario's keys,
# its screen compared with the headless rendering of the same keys. The scenarios are
# e2e/scenarios/<name>.sh, each its own ctest (e2e.window.<name>); they write their keys
# once, in the tests' key notation (tests/support/key_notation.h), and give them both to
# send_keys (the window) and to headless_shot as keys=... (the rendering).
#   real_window_scenario.sh <scenario> <glimmor> <headless_shot> <compare_shot> <x_window_tool>
# Every wait is bounded.
set -u
scenario=$1 program=$2 headless=$3 compare=$4 xtool=$5
work=$(mktemp -d)
xvfb_pid="" app_pid=""

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=window_helpers.sh
. "$here/window_helpers.sh"
cleanup() {
  stop_program_and_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($scenario): $*"; [ -f "$work/app.log" ] && grep -v '^ALSA' "$work/app.log" | tail -20; exit 1; }
[ -f "$here/scenarios/$scenario.sh" ] || fail "no scenario e2e/scenarios/$scenario.sh"
start_xvfb "$work" || fail "Xvfb did not start"

# Every run that ends by itself is checked for leaks at its exit.
preload=$(leak_check_preload)
start_program() {
  mkdir -p "$work/run"
  (cd "$work/run" && LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    exec "$program" </dev/null >"$work/app.log" 2>&1) &
  app_pid=$!
}
wait_for_exit() {  # wait_for_exit <what>: the program must end with status 0
  for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "program still running after $1"
  wait "$app_pid"
  local status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status after $1"
}
# close_window <what>: the close request ends the program with status 0.
close_window() {
  "$xtool" close "$win" || fail "cannot send the close request"
  wait_for_exit "the close request $1"
}
# wait_for_save <what>: the world file appears in the run folder's games/ ($saved).
wait_for_save() {
  saved="$work/run/games/Demo.gworld"
  for _ in $(seq 1 50); do [ -s "$saved" ] && break; sleep 0.1; done
  [ -s "$saved" ] || fail "$1 did not save $saved"
}

# send_keys <notation>: the keys typed into the window, each given time to be read; a key
# with modifiers is sent with them held down around it, as a user presses it.
send_keys() {
  local lines line mods name
  lines=$("$headless" --xdotool "$1") || fail "cannot read the keys '$1'"
  while IFS= read -r line; do
    case $line in
      "type "*) xdotool type --delay 100 "${line#type }"; sleep 0.4 ;;
      "key "*) xdotool key "${line#key }"; sleep 0.4 ;;
      "hold "*)
        read -r mods name <<<"${line#hold }"
        # shellcheck disable=SC2086 # the modifiers are split on purpose
        xdotool keydown ${mods//+/ }; sleep 0.1
        xdotool key "$name"; sleep 0.1
        # shellcheck disable=SC2086
        xdotool keyup ${mods//+/ }; sleep 0.5 ;;
    esac
  done <<<"$lines"
}

# screen_matches <name> <expected.ppm...> [--area ...]: the window's screen equals one of
# the expected renderings. A busy machine may not have drawn the last keys yet, so the
# screen is taken again for a few seconds before it counts as different.
screen_matches() {
  local name=$1; shift
  local tries
  for tries in $(seq 1 25); do
    "$xtool" shot "$win" "$work/$name.real.ppm" || fail "screenshot failed"
    "$compare" "$work/$name.real.ppm" "$@" --pointer 12x21 >"$work/compare.log" 2>&1 && return 0
    sleep 0.2
  done
  cat "$work/compare.log"
  mkdir -p /tmp/e2e-failures && cp "$work"/*.ppm /tmp/e2e-failures/
  fail "screen $name differs"
}
# render <folder> <out.ppm> <headless steps...>: the headless rendering, run in a fresh
# folder of its own, since entering the editor reads (and may create) ./games/ there.
render() {
  local folder=$1; shift
  rm -rf "$folder" && mkdir -p "$folder"
  (cd "$folder" && "$headless" "$@") || fail "headless rendering failed"
}
# render_blinking <name> <notation>: the cursor blinks, so the screen may show either half
# of the cycle: the rendering of the keys offers both, 25 frames apart, as
# $work/<name>.a.ppm and $work/<name>.b.ppm (the walk's folder is $work/<name>.run).
render_blinking() {
  render "$work/$1.run" "$work/$1.end.ppm" frames=5 "keys=$2" "shot=$work/$1.a.ppm" frames=25 "shot=$work/$1.b.ppm"
}
# differs_from <name> <rendering...>: the window's last screenshot equals none of them.
differs_from() {
  local name=$1 other; shift
  for other in "$@"; do
    "$compare" "$work/$name.real.ppm" "$other" --pointer 12x21 >/dev/null 2>&1 && return 1
  done
  return 0
}

open_window start_program "the start" || fail "no 640x350 window titled 'Glimmor : Brightwork'"
echo "window $win"
# The pointer sprite is drawn into the frame: park it in a corner.
xdotool mousemove 628 336
sleep 1

# shellcheck source=/dev/null
. "$here/scenarios/$scenario.sh"
echo "PASS $scenario"
