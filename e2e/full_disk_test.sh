#!/usr/bin/env bash
# A save onto a full disk in the real window: games/ is a 2 MB tmpfs holding a 1.2 MB
# world, mounted in a mount namespace of the program's own (so nothing outside it sees
# the mount, and it goes with the program). Alt+S and "&save world" cannot fit a second
# copy beside the first: the notice "Could not save games/Demo.gworld: the disk is full."
# shows (the window equals the headless rendering of the same keys on such a disk, which
# must show that text), a key takes it away, and the world file is byte for byte as it
# was with no temporary file beside it. Quitting with "Do you wish to save?" yes fails the
# same way and the editor stays. The close request then ends the program with status 0.
# Where no mount namespace can be made (neither root nor user namespaces), the test says
# so and is skipped (status 77).
set -u
program=$1 headless=$2 compare=$3 xtool=$4 files=$5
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
fail() { echo "FAIL: $*"; [ -f "$work/app.log" ] && grep -v '^ALSA' "$work/app.log" | tail -20; exit 1; }

if unshare -m true 2>/dev/null; then
  private=(unshare -m --propagation private)
elif unshare -rm true 2>/dev/null; then
  private=(unshare -rm --propagation private)
else
  echo "SKIPPED: no mount namespace for a small tmpfs can be made here"
  exit 77
fi
notice="Could not save games/Demo.gworld: the disk is full."
"$files" big "$work/seed/Demo.gworld" 1258291 || fail "cannot write the world"

# on_small_disk <folder> <command...>: the command in <folder>, whose games/ is a fresh
# 2 MB tmpfs holding the world, in a mount namespace of its own; the command keeps the
# process id of the subshell this runs in.
mount_and_run='mount -t tmpfs -o size=2m tmpfs games && cp "$0" games/Demo.gworld && exec "$@"'
on_small_disk() {
  local folder=$1; shift
  mkdir -p "$folder/games"
  cd "$folder" && exec "${private[@]}" sh -c "$mount_and_run" "$work/seed/Demo.gworld" "$@"
}

start_xvfb "$work" || fail "Xvfb did not start"
preload=$(leak_check_preload)
start_program() {
  (export LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    on_small_disk "$work/run" "$program" </dev/null >"$work/app.log" 2>&1) &
  app_pid=$!
}
# headless_on_small_disk <name> <steps...>: two renderings 25 frames apart (the board
# cursor blinks), after the steps, on a full disk of their own; each must show the notice.
headless_on_small_disk() {
  local name=$1; shift
  rm -rf "$work/hrun"
  (on_small_disk "$work/hrun" "$headless" "$work/$name.last.headless.ppm" "$@" "expect=$notice" \
    "shot=$work/$name.a.headless.ppm" frames=25 "expect=$notice" "shot=$work/$name.b.headless.ppm") ||
    fail "the headless rendering on a full disk does not show the notice"
}
# The world file as the program sees it, through its own mount namespace.
games_of_program() { echo "/proc/$app_pid/cwd/games"; }
world_unchanged() {  # world_unchanged <what>
  cmp -s "$work/seed/Demo.gworld" "$(games_of_program)/Demo.gworld" || fail "the world file changed after $1"
  [ "$(ls -A "$(games_of_program)")" = "Demo.gworld" ] ||
    fail "more than the world file in games/ after $1: $(ls -A "$(games_of_program)")"
}

open_window start_program "the start" || fail "no 640x350 window titled 'Glimmor : Brightwork'"
xdotool mousemove 628 336
sleep 1
xdotool key e; sleep 1
with_alt s
xdotool key s
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the failed save"
headless_on_small_disk save frames=5 type=e frames=5 alt=s frames=5 type=s frames=5
screen_matches save "$work/save.a.headless.ppm" "$work/save.b.headless.ppm"
echo "the failed save shows: $notice"
world_unchanged "the failed save"

# A key takes the notice away; the editor is back as it was.
xdotool key space; sleep 0.5
rm -rf "$work/hrun"
(on_small_disk "$work/hrun" "$headless" "$work/back.last.headless.ppm" frames=5 type=e frames=5 alt=s frames=5 \
  type=s frames=5 key=75:32 frames=5 "shot=$work/back.a.headless.ppm" frames=25 \
  "shot=$work/back.b.headless.ppm") || fail "headless rendering failed"
screen_matches back "$work/back.a.headless.ppm" "$work/back.b.headless.ppm"

# Quit, "Do you wish to save?" yes, "&save world": the save fails again and the editor stays.
with_alt q
xdotool key y; sleep 0.5
xdotool key s; sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a quit whose save failed"
headless_on_small_disk quit frames=5 type=e frames=5 alt=s frames=5 type=s frames=5 key=75:32 frames=5 \
  alt=q frames=5 type=y frames=5 type=s frames=5
screen_matches quit "$work/quit.a.headless.ppm" "$work/quit.b.headless.ppm"
world_unchanged "the quit with a failed save"
echo "the quit with a failed save stays in the editor and says so"

"$xtool" close "$win" || fail "cannot send the close request"
for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "program still running after the close request"
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status after the close request"
echo "PASS full disk"
