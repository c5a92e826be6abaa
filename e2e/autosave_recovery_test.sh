#!/usr/bin/env bash
# The program in its window under its own Xvfb: a board edited with keys, 16 s waited
# (the autosave comes after 15 s of frames), the program killed with SIGKILL, started
# again in the same folder and the editor entered: "Recover unsaved changes?" answered
# "&yes" shows the edited board (the screen equals the headless rendering of the same
# recovery and differs from the unedited board), the world's file is still the one from
# before, and Alt+S then writes the edit into it. Every wait is bounded.
#   autosave_recovery_test.sh <glimmor> <headless_shot> <compare_shot> <x_window_tool>
set -u
program=$1 headless=$2 compare=$3 xtool=$4
work=$(mktemp -d)
xvfb_pid="" app_pid=""
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=window_helpers.sh
. "$here/window_helpers.sh"
trap 'stop_program_and_xvfb; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/app.log" ] && grep -v '^ALSA' "$work/app.log" | tail -20; exit 1; }
start_xvfb "$work" || fail "Xvfb did not start"

preload=$(leak_check_preload)
mkdir -p "$work/run"
start_program() {
  (cd "$work/run" && LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    exec "$program" </dev/null >"$work/app.log" 2>&1) &
  app_pid=$!
}
# First run: a world file written by Alt+S, then the same tiles as the board test painted
# (SPACE at (1, 0), TAB-drawn (1, 1) and (2, 1)), left unsaved.
open_window start_program "the first start" || fail "no window on the first start"
xdotool mousemove 628 336
sleep 1
xdotool key e; sleep 0.5
with_alt s
xdotool key s; sleep 1
world="$work/run/games/Demo.gworld"
[ -s "$world" ] || fail "Alt+S did not write $world"
cp "$world" "$work/before.gworld"
for k in Right space Down Tab Right Right Tab ctrl+z; do xdotool key "$k"; sleep 0.3; done
sleep 16
autosave="$work/run/autosave/Demo.gworld"
[ -s "$autosave" ] || fail "no autosave after 16 s"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=""
cmp -s "$world" "$work/before.gworld" || fail "the autosave changed the world's file"
ls "$work/run/autosave"/*.saving >/dev/null 2>&1 && fail "a temporary file was left in autosave/"

# Second run, in the same folder: the question, "&yes", the edited board.
open_window start_program "the start after the kill" || fail "no window after the kill"
xdotool mousemove 628 336
sleep 1
xdotool key e; sleep 1
xdotool key y; sleep 1
for case in recovered unedited; do
  rm -rf "$work/hrun" && mkdir -p "$work/hrun/games"
  cp "$work/before.gworld" "$work/hrun/games/Demo.gworld"
  [ "$case" = recovered ] && mkdir -p "$work/hrun/autosave" && cp "$autosave" "$work/hrun/autosave/"
  (cd "$work/hrun" && "$headless" "$work/$case.last.ppm" frames=5 type=e frames=5 type=y frames=5 \
    "shot=$work/$case.a.ppm" frames=25 "shot=$work/$case.b.ppm") || fail "headless rendering failed"
done
screen_matches recovered "$work/recovered.a.ppm" "$work/recovered.b.ppm"
for phase in a b; do
  "$compare" "$work/recovered.real.ppm" "$work/unedited.$phase.ppm" --pointer 12x21 >/dev/null 2>&1 &&
    fail "the recovered screen is the unedited board"
done
cmp -s "$world" "$work/before.gworld" || fail "recovering changed the world's file before a save"
echo "the recovered board shows the edit"

with_alt s
xdotool key s; sleep 1
for _ in $(seq 1 50); do cmp -s "$world" "$work/before.gworld" || break; sleep 0.1; done
tiles=$(cd "$work/run" && "$headless" --tiles Demo) || fail "cannot read the saved board"
expected=$(printf '1,0 4 219 31\n1,1 4 219 31\n2,1 4 219 31')
[ "$tiles" = "$expected" ] || fail "the saved board holds other tiles than the edited ones: $tiles"
[ -e "$autosave" ] && fail "the save left the autosave"
"$xtool" close "$win" || fail "cannot send the close request"
for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "program still running after the close request"
wait "$app_pid" || fail "exit status $? after the close request"
app_pid=""
echo "PASS autosave recovery"
