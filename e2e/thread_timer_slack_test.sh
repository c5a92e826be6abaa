#!/usr/bin/env bash
# The library's threads start with the timer slack the display gives them, so that the
# idle program wakes rarely, while the main thread keeps the slack it was started with,
# so that its frames stay evenly paced. Read from /proc once the window is open.
#   thread_timer_slack_test.sh <glimmor>
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program=$(realpath "$1")
# shellcheck source=window_helpers.sh
. "$here/window_helpers.sh"
work=$(mktemp -d)
xvfb_pid="" app_pid=""
trap 'stop_program_and_xvfb; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -r /proc/self/timerslack_ns ] || { echo "SKIP: no timerslack_ns in /proc"; exit 77; }
start_xvfb "$work" || fail "Xvfb did not start"
mkdir -p "$work/run"
start_program() {
  (cd "$work/run" && ASAN_OPTIONS=detect_leaks=0 exec "$program" </dev/null >"$work/app.log" 2>&1) &
  app_pid=$!
}
open_window start_program "start" || fail "no window"
# The slack this script's children start with, as the program did.
own=$(sh -c 'cat /proc/self/timerslack_ns')
main=$(cat "/proc/$app_pid/timerslack_ns") || fail "cannot read the main thread's slack"
[ "$main" = "$own" ] || fail "the main thread's slack is $main ns, not the $own ns it started with"
others=""
for t in /proc/"$app_pid"/task/*; do
  [ "${t##*/}" = "$app_pid" ] || others="$others $(cat "/proc/${t##*/}/timerslack_ns")"
done
echo "main thread $main ns; the others:$others"
# The background thread (X events, sound), while it runs for a sound stream, wakes within
# a frame; the timer thread, which serves no callbacks, within half a second.
for slack in 19000000 500000000; do
  case " $others " in *" $slack "*) ;; *) fail "no thread has a slack of $slack ns (the others:$others)" ;; esac
done
echo "PASS"
