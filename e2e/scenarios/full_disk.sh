# A save onto a full disk: games/ is a 2 MB tmpfs holding a 1.2 MB world, mounted in a
# mount namespace of the program's own (nothing outside it sees the mount, and it goes
# with the program). Alt+S and "&save world" cannot fit a second copy beside the first:
# the notice "Could not save games/Demo.gworld: the disk is full." shows (the window
# equals the headless rendering of the same keys on such a disk, which must show that
# text), a key takes it away, and the world file is byte for byte as it was with no
# temporary file beside it. Quitting with "Do you wish to save?" yes fails the same way
# and the editor stays. Where no mount namespace can be made (neither root nor user
# namespaces) the scenario says so and ends with 77, which the test counts as skipped.
if unshare -m true 2>/dev/null; then
  private=(unshare -m --propagation private)
elif unshare -rm true 2>/dev/null; then
  private=(unshare -rm --propagation private)
else
  echo "SKIPPED: no mount namespace for a small tmpfs can be made here"
  close_window "without a mount namespace"
  exit 77
fi
notice="Could not save games/Demo.gworld: the disk is full."

# The world, made with the program's own tools: the fresh world saved, exported, given a
# start-up script line of 1.2 MB and imported again.
seed=$work/seed
render "$seed" "$work/seed.ppm" "keys=e Alt+S s"
"$program" export "$seed/games/Demo.gworld" "$seed/fresh.gtext" || fail "cannot export the fresh world"
head -c 1258291 /dev/zero | tr '\0' x >"$seed/long.txt" && echo >>"$seed/long.txt"
sed -e '/^\[startup\]$/,/^>>>$/{/^code = <<<$/r '"$seed/long.txt" -e '}' "$seed/fresh.gtext" >"$seed/big.gtext"
"$program" import "$seed/big.gtext" "$seed/Demo.gworld" || fail "cannot import the large world"
[ "$(stat -c %s "$seed/Demo.gworld")" -gt 1200000 ] || fail "the world is too small to fill the disk"

# on_small_disk <folder> <command...>: the command in <folder>, whose games/ is a fresh
# 2 MB tmpfs holding the world, in a mount namespace of its own; the command keeps the
# process id of the subshell this runs in.
mount_and_run='mount -t tmpfs -o size=2m tmpfs games && cp "$0" games/Demo.gworld && exec "$@"'
on_small_disk() {
  local folder=$1; shift
  rm -rf "$folder" && mkdir -p "$folder/games"
  cd "$folder" && exec "${private[@]}" sh -c "$mount_and_run" "$seed/Demo.gworld" "$@"
}
start_on_small_disk() {
  (export LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    on_small_disk "$work/disk" "$program" </dev/null >"$work/app.log" 2>&1) &
  app_pid=$!
}
# render_on_small_disk <name> <notation> [expect=TEXT]: the rendering of the keys, on a
# full disk of its own, both halves of the cursor's blink ($work/<name>.a.ppm and .b.ppm).
render_on_small_disk() {
  local name=$1 keys=$2; shift 2
  (on_small_disk "$work/$name.run" "$headless" "$work/$name.end.ppm" frames=5 "keys=$keys" "$@" \
    "shot=$work/$name.a.ppm" frames=25 "$@" "shot=$work/$name.b.ppm") ||
    fail "the headless rendering of '$keys' on a full disk failed (or lacks the notice)"
}
# world_unchanged <what>: the world file as the program sees it, through its own mount
# namespace, is the one put there, alone.
world_unchanged() {
  local games=/proc/$app_pid/cwd/games
  cmp -s "$seed/Demo.gworld" "$games/Demo.gworld" || fail "the world file changed after $1"
  [ "$(ls -A "$games")" = "Demo.gworld" ] || fail "more than the world file in games/ after $1: $(ls -A "$games")"
}

close_window "before the start on a full disk"
open_window start_on_small_disk "the start on a full disk" || fail "no window on the start on a full disk"
xdotool mousemove 628 336
sleep 1

keys='e Alt+S s'
send_keys "$keys"
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the failed save"
render_on_small_disk save "$keys" "expect=$notice"
screen_matches save "$work/save.a.ppm" "$work/save.b.ppm"
world_unchanged "the failed save"
echo "the failed save shows: $notice"

# A key takes the notice away; the editor is as it was.
send_keys 'Space'
render_on_small_disk back "$keys Space"
screen_matches back "$work/back.a.ppm" "$work/back.b.ppm"

# Quit, "Do you wish to save?" yes, "&save world": the save fails again and the editor stays.
send_keys 'Alt+Q y s'
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a quit whose save failed"
render_on_small_disk quit "$keys Space Alt+Q y s" "expect=$notice"
screen_matches quit "$work/quit.a.ppm" "$work/quit.b.ppm"
world_unchanged "the quit whose save failed"
echo "the quit whose save failed stays in the editor and says so"
close_window "after the failed saves"
