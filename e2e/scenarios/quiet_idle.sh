# Standing idle, the library's background thread (X events, sound) does not wake at all
# while the main thread runs its frames: with no sound playing it is parked and the main
# loop takes the window's events itself. Keys still reach the widgets, still without
# waking it, the close request still ends the program with status 0, and a SIGTERM or
# SIGINT ends it as one, promptly (the library's exit waits for that thread).
[ -r "/proc/$app_pid/timerslack_ns" ] || { echo "SKIP: no timerslack_ns in /proc"; exit 77; }
# The background thread is the one that starts with a timer slack of 19 ms (read, as the
# kernel offers it, as /proc/<thread id>/timerslack_ns).
background_thread() {
  local t
  for t in /proc/"$app_pid"/task/*; do
    [ "$(cat "/proc/${t##*/}/timerslack_ns" 2>/dev/null)" = 19000000 ] && { echo "${t##*/}"; return 0; }
  done
  return 1
}
wakes() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$app_pid/task/$1/status"; }
bg=$(background_thread) || fail "no thread with a timer slack of 19 ms"
bg_before=$(wakes "$bg") main_before=$(wakes "$app_pid")
sleep 2
bg_idle=$(wakes "$bg") main_idle=$(wakes "$app_pid")
echo "in 2 s idle the background thread woke $((bg_idle - bg_before)) times, the main thread $((main_idle - main_before))"
[ "$main_idle" -gt "$main_before" ] || fail "the main thread did not run its frames"
[ "$bg_idle" = "$bg_before" ] || fail "the idle background thread woke $((bg_idle - bg_before)) times in 2 s"

send_keys 'a'
render "$work/about.run" "$work/about.ppm" frames=5 'keys=a'
screen_matches about "$work/about.ppm"
send_keys 'Esc'
render "$work/title.run" "$work/title.ppm" frames=5 'keys=a Esc'
screen_matches title "$work/title.ppm"
[ "$(wakes "$bg")" = "$bg_before" ] || fail "the background thread woke while the keys were read"
close_window "after standing idle"

# ends_by_signal <signal> <status>: the program, idle on the title screen, ends by the
# signal within 10 s.
ends_by_signal() {
  open_window start_program "the start for SIG$1" || fail "no window for SIG$1"
  sleep 1
  kill -s "$1" "$app_pid"
  for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "still running 10 s after SIG$1"
  wait "$app_pid"
  local status=$?
  app_pid=""
  [ "$status" -eq "$2" ] || fail "exit status $status after SIG$1, not $2"
  echo "SIG$1 ended the program with status $status"
}
ends_by_signal TERM 143
ends_by_signal INT 130
