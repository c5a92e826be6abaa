#!/usr/bin/env bash
# Measures the program's CPU use while it stands idle in its window: 10 s on the title
# screen, then 10 s in each editor (e on the title screen, then each button of the World
# Menu), each as a percent of one core, all of its threads counted. The program runs under
# its own Xvfb in a temporary folder. Under `taskset -c 0,1` it measures on two cores.
#   tools/idle-cpu.sh [program] [seconds]
# Without a program it builds and measures the release build (build-release/src/glimmor).
# GLIMMOR_IDLE_THREADS=1 also prints each thread's share, to tell the main loop from the
# library's own threads.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program=${1:-}
seconds=${2:-10}
if [ -z "$program" ]; then
  "$here/tools/install-deps.sh" test
  cmake -S "$here" -B "$here/build-release" -DCMAKE_BUILD_TYPE=Release -DGLIMMOR_TESTS=OFF >/dev/null
  cmake --build "$here/build-release" -j4 --target glimmor >/dev/null
  program="$here/build-release/src/glimmor"
fi
program=$(realpath "$program")
# shellcheck source=../e2e/window_helpers.sh
. "$here/e2e/window_helpers.sh"

work=$(mktemp -d)
xvfb_pid="" app_pid=""
trap 'stop_program_and_xvfb; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

start_xvfb "$work" || fail "Xvfb did not start"
mkdir -p "$work/run" "$work/home"
(cd "$work/run" && HOME="$work/home" ASAN_OPTIONS=detect_leaks=0 exec "$program" </dev/null >"$work/app.log" 2>&1) &
app_pid=$!
win=$(find_window 640x350) || fail "no program window"
xdotool mousemove --window "$win" 620 330

ticks=$(getconf CLK_TCK)
# Clock ticks of user and system time, whole process (field 14 and 15 of /proc/pid/stat).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
thread_ticks() {  # "tid name ticks" for every thread of the program
  for t in /proc/"$app_pid"/task/*; do
    awk -v tid="${t##*/}" '{ n = $0; sub(/^[^(]*\(/, "", n); sub(/\).*/, "", n);
      sub(/^.*\) /, ""); print tid, n, $12 + $13 }' "$t/stat"
  done
}
measure() {  # measure <label>: settles for 2 s, then the percent of one core over $seconds
  sleep 2
  dismiss_messages
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended before '$1'"
  local before after
  before=$(cpu_ticks "$app_pid")
  [ "${GLIMMOR_IDLE_THREADS:-0}" = 1 ] && thread_ticks >"$work/threads.before"
  local start end
  start=$(date +%s.%N)
  sleep "$seconds"
  end=$(date +%s.%N)
  after=$(cpu_ticks "$app_pid")
  awk -v a="$after" -v b="$before" -v t="$ticks" -v s="$start" -v e="$end" -v l="$1" \
    'BEGIN { printf "%-16s %5.2f %% of one core (%.2f s CPU in %.1f s)\n", l, 100 * (a - b) / t / (e - s), (a - b) / t, e - s }'
  if [ "${GLIMMOR_IDLE_THREADS:-0}" = 1 ]; then
    thread_ticks >"$work/threads.after"
    awk -v t="$ticks" -v s="$seconds" 'NR == FNR { b[$1] = $NF; next }
      { printf "  thread %-8s %-16s %5.2f %%\n", $1, $2, 100 * ($NF - b[$1]) / t / s }' \
      "$work/threads.before" "$work/threads.after"
  fi
}

measure "title screen"
xdotool key e
measure "board editor"
# The charset editor comes last: it takes the World Menu on a plain w, not Alt+W.
for editor in o:objects c:commands n:config t:tracker s:charset; do
  with_alt w
  xdotool key "${editor%%:*}"
  measure "${editor#*:} editor"
done
