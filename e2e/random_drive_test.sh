#!/usr/bin/env bash
# The program in its window under its own Xvfb, driven from outside by seeded random
# keys (letters, digits, F-keys, arrows, Alt/Ctrl/Shift combinations, ENTER, ESC, TAB,
# INSERT, DEL, Alt+Enter, typed words) and by pointer moves, clicks, drags and wheel turns, in a
# temporary working folder seeded with worlds and resource files. The run is cut into
# segments; each ends with the window's close request, which must end the program with
# status 0 within a bounded time, and the next starts it again in the same folder. A
# confirmed quit ends a segment early the same way. Checked throughout: the program never
# ends otherwise (a signal, a sanitizer report, a leak at exit), its window keeps
# changing under the input, every world and resource file it wrote opens again with the
# readers, and nothing appears outside its working folder (HOME and TMPDIR are temporary
# folders of the test).
#   random_drive_test.sh <glimmor> <drive_files> <x_window_tool> [seed]
# The seed is printed; GLIMMOR_DRIVE_SEED (or the fourth argument) sends the same input
# again (how the program's frames fall between the events may still differ), and
# GLIMMOR_DRIVE_SECONDS sets the driving time (60 s by default).
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program=$(realpath "$1") check=$(realpath "$2") xtool=$(realpath "$3")
seed=${4:-${GLIMMOR_DRIVE_SEED:-$((($(date +%s%N) / 1000) % 1000000))}}
seconds=${GLIMMOR_DRIVE_SECONDS:-60}
segment_seconds=20
echo "seed $seed (GLIMMOR_DRIVE_SEED=$seed sends the same input again), $seconds s of driving"
RANDOM=$seed
# shellcheck source=window_helpers.sh
. "$here/window_helpers.sh"

work=$(mktemp -d)
run="$work/run"
xvfb_pid="" app_pid=""
trap 'stop_program_and_xvfb; rm -rf "$work"' EXIT
fail() {
  echo "FAIL (seed $seed): $*"
  [ -f "$work/app.log" ] && grep -v '^ALSA' "$work/app.log" | tail -40
  exit 1
}

mkdir -p "$run" "$work/home" "$work/tmp"
"$check" seed "$run" || fail "cannot seed the working folder"
# What the folder held before the program ran: a file whose sum changes was written by it.
seeded_sums() { (cd "$run" && find . -type f -print0 | sort -z | xargs -0 -r md5sum); }
seeded_sums >"$work/seeded.sums"
touch "$work/start.marker"
start_xvfb "$work" || fail "Xvfb did not start"

preload=$(leak_check_preload)

starts=0
run_program() {
  starts=$((starts + 1))
  (cd "$run" && HOME="$work/home" TMPDIR="$work/tmp" LD_PRELOAD="$preload" \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    exec "$program" </dev/null >"$work/app.log" 2>&1) &
  app_pid=$!
}
start_program() {
  open_window run_program "start $starts" || fail "no window on start $starts"
  xdotool mousemove --window "$win" 320 175
  # Most runs go straight into the world editor, where most of the program is.
  ((RANDOM % 4)) && xdotool sleep 0.5 key e
}
# ended_with <what>: the program has ended (or ends within 20 s); its status must be 0.
ended_with() {
  for _ in $(seq 1 200); do kill -0 "$app_pid" 2>/dev/null || break; dismiss_messages; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "the program no longer answers: still running 20 s after $1"
  wait "$app_pid"
  local status=$?
  app_pid=""
  ((status > 128)) && fail "the program died from signal $((status - 128)) after $1"
  [ "$status" -eq 0 ] || fail "the program ended with status $status after $1"
}

# The random events. `choice` is set by pick, so no subshell is needed per event.
letters=(a b c d e f g h i j k l m n o p q r s t u v w x y z)
digits=(0 1 2 3 4 5 6 7 8 9)
fkeys=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12)
arrows=(Left Right Up Down)
others=(Insert Delete Home End Prior Next BackSpace space grave Tab)
words=(Bear walk Mine x1 TheEnd hello)
pick() { local -n from=$1; choice=${from[RANDOM % ${#from[@]}]}; }
# with <modifier> <key>: the key pressed while the modifier is held, as a person does it.
with() { events+=(keydown "$1" sleep 0.04 key "$2" sleep 0.04 keyup "$1"); }
add_event() {
  local roll=$((RANDOM % 100))
  if ((roll < 28)); then pick letters; events+=(key "$choice")
  elif ((roll < 34)); then pick digits; events+=(key "$choice")
  elif ((roll < 40)); then pick fkeys; if ((RANDOM % 2)); then with shift "$choice"; else events+=(key "$choice"); fi
  elif ((roll < 52)); then
    pick arrows
    case $((RANDOM % 4)) in
      0) events+=(key "$choice") ;; 1) with alt "$choice" ;; 2) with ctrl "$choice" ;; 3) with shift "$choice" ;;
    esac
  elif ((roll < 57)); then events+=(key Return)
  elif ((roll < 63)); then events+=(key Escape)
  elif ((roll < 69)); then pick others; events+=(key "$choice")
  elif ((roll < 71)); then with shift Tab
  elif ((roll < 78)); then pick letters; with alt "$choice"
  elif ((roll < 82)); then pick letters; with ctrl "$choice"
  elif ((roll < 83)); then
    # Alt+Enter, held across frames: full screen, or back.
    events+=(keydown alt keydown Return sleep 0.1 keyup Return keyup alt)
  elif ((roll < 91)); then
    local x=$((RANDOM % 640)) y=$((RANDOM % 350)) button=$((RANDOM % 3 + 1))
    ((button == 2)) && button=3
    events+=(mousemove --window "$win" "$x" "$y" sleep 0.03 click "$button")
  elif ((roll < 94)); then
    events+=(mousemove --window "$win" $((RANDOM % 640)) $((RANDOM % 350)) sleep 0.03 click $((RANDOM % 2 + 4)))
  elif ((roll < 97)); then
    events+=(mousemove --window "$win" $((RANDOM % 480)) $((RANDOM % 350)) mousedown 1 sleep 0.05
      mousemove --window "$win" $((RANDOM % 480)) $((RANDOM % 350)) sleep 0.05 mouseup 1)
  elif ((roll < 98)); then
    # xdotool's type takes every word after it as text: it ends the chain.
    pick words; events+=(type --delay 30 "$choice")
    chain_ended=1
  else
    # Save World and its button: the worlds written are read back after the segment.
    with alt s
    events+=(sleep 0.1 key s)
  fi
}

# The whole screen's pixels, summed, to see the program's window change; in full screen
# its titled window is unmapped and another one covers the screen.
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
screen_sum() { "$xtool" shot "$root" "$work/shot.ppm" 2>/dev/null && md5sum <"$work/shot.ppm" | cut -c1-32; }
# Sets $win to the window the program now shows: the titled one, or in full screen the
# 640 x 480 area of its screen-sized window. Answers 1 while it shows neither.
current_window() {
  local w
  w=$(xdotool search --name '^Glimmor : Brightwork$' 2>/dev/null | head -n1)
  [ -n "$w" ] || return 1
  if xwininfo -id "$w" 2>/dev/null | grep -q IsViewable; then win=$w; return 0; fi
  w=$(xwininfo -root -tree | awk '/ 640x480\+/ { print $1; exit }')
  [ -n "$w" ] && win=$w && full_screen_chunks=$((full_screen_chunks + 1))
}
# Back from full screen to the titled window (Alt+Enter held, as a person does it).
to_windowed() {
  local w
  w=$(xdotool search --name '^Glimmor : Brightwork$' 2>/dev/null | head -n1)
  [ -n "$w" ] || return 0
  for _ in 1 2 3; do
    xwininfo -id "$w" 2>/dev/null | grep -q IsViewable && { win=$w; return 0; }
    xdotool keydown alt keydown Return sleep 0.3 keyup Return keyup alt
    for _ in $(seq 1 20); do dismiss_messages; sleep 0.1; done
  done
  fail "the program does not come back from full screen"
}

# files_open: every world and resource file the program wrote opens again, and so does
# every autosave (a whole world, never a temporary file left behind).
files_open() {
  local written=()
  while IFS= read -r -d '' f; do
    local sum
    sum=$(cd "$run" && md5sum "$f")
    grep -qxF "$sum" "$work/seeded.sums" || written+=("$run/${f#./}")
  done < <(cd "$run" && find ./games ./resources ./autosave -type f -print0 2>/dev/null)
  [ ${#written[@]} -eq 0 ] && return 0
  "$check" open "${written[@]}" >"$work/check.log" || { cat "$work/check.log"; fail "a file the program wrote does not open"; }
  saved_files=${#written[@]}
}

# outside_untouched: nothing new where the program could have written besides its folder.
outside_untouched() {
  local found
  found=$(find "$work/home" "$work/tmp" -mindepth 1 2>/dev/null | head)
  [ -z "$found" ] || fail "the program wrote into HOME or TMPDIR: $found"
  found=$(find "$work" -mindepth 1 -maxdepth 1 -newer "$work/start.marker" \
    ! -name run ! -name home ! -name tmp ! -name display ! -name xvfb.log ! -name app.log \
    ! -name shot.ppm ! -name check.log 2>/dev/null | head)
  [ -z "$found" ] || fail "the program wrote beside its working folder: $found"
  found=$(find "$(dirname "$program")" "$PWD" -maxdepth 1 -newer "$work/start.marker" -type f 2>/dev/null | head)
  [ -z "$found" ] || fail "new files beside the program or in the test's folder: $found"
}

saved_files=0 quits=0 events_sent=0 segments=0 full_screen_chunks=0
end=$((SECONDS + seconds))
start_program
while ((SECONDS < end)); do
  segments=$((segments + 1))
  segment_end=$((SECONDS + segment_seconds))
  ((segment_end > end)) && segment_end=$end
  declare -A seen=()
  sum=$(screen_sum) && seen[$sum]=1
  quit=0
  while ((SECONDS < segment_end)); do
    events=() chain_ended=0
    for _ in $(seq 1 25); do
      add_event
      events_sent=$((events_sent + 1))
      ((chain_ended)) && break
    done
    xdotool "${events[@]}" 2>/dev/null
    # The modifiers are let go whatever happened to the chain.
    xdotool keyup alt keyup ctrl keyup shift mouseup 1 2>/dev/null
    dismiss_messages
    if ! kill -0 "$app_pid" 2>/dev/null; then
      ended_with "random input"
      quits=$((quits + 1)) quit=1
      break
    fi
    # The pointer's events go to the window the mode now shows.
    current_window
    sum=$(screen_sum) && seen[$sum]=1
  done
  ((quit == 0)) && ((${#seen[@]} < 2)) && fail "the window did not change in $segment_seconds s of input (segment $segments)"
  echo "segment $segments: ${#seen[@]} different screens$( ((quit)) && echo ', ended by a confirmed quit')"
  if ((quit == 0)); then
    dismiss_messages
    to_windowed
    "$xtool" close "$win" || fail "cannot send the close request"
    ended_with "the close request (segment $segments)"
  fi
  files_open
  outside_untouched
  ((SECONDS < end)) && start_program
done
[ -n "$app_pid" ] && { to_windowed; "$xtool" close "$win"; ended_with "the last close request"; }
files_open
outside_untouched
[ "$saved_files" -gt 0 ] && sed "s|$run/||" "$work/check.log"
echo "PASS: $events_sent events in $segments segments ($full_screen_chunks chains ended in full screen)," \
  "$starts starts, $quits confirmed quits, $saved_files files written and opened again"
