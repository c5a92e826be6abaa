# An edit outlives a kill. The world is saved once, a board edited with keys and left
# unsaved, 16 s waited (the autosave comes after 15 s of frames), the program killed with
# SIGKILL and started again in the same folder: entering the editor asks "Recover unsaved
# changes?", and "&yes" shows the edited board (the screen equals the headless rendering
# of the same recovery and differs from the unedited board) while the world's file is
# still the one saved before; Alt+S then writes the edit into it.
send_keys 'e Alt+S s'
wait_for_save "Alt+S"
cp "$saved" "$work/before.gworld"
send_keys 'Right Space Down Tab Right Right Tab Ctrl+Z'
sleep 16
autosave="$work/run/autosave/Demo.gworld"
[ -s "$autosave" ] || fail "no autosave after 16 s"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=""
cmp -s "$saved" "$work/before.gworld" || fail "the autosave changed the world's file"
ls "$work/run/autosave"/*.saving >/dev/null 2>&1 && fail "a temporary file was left in autosave/"

open_window start_program "the start after the kill" || fail "no window after the kill"
xdotool mousemove 628 336
sleep 1
send_keys 'e y'
sleep 1
# The renderings start from the same files: the world's, with the autosave and without.
for case in recovered unedited; do
  rm -rf "$work/$case.run" && mkdir -p "$work/$case.run/games"
  cp "$work/before.gworld" "$work/$case.run/games/Demo.gworld"
  keys=e
  if [ "$case" = recovered ]; then
    mkdir -p "$work/$case.run/autosave" && cp "$autosave" "$work/$case.run/autosave/"
    keys='e y'
  fi
  (cd "$work/$case.run" && "$headless" "$work/$case.end.ppm" frames=5 "keys=$keys" "shot=$work/$case.a.ppm" \
    frames=25 "shot=$work/$case.b.ppm") || fail "headless rendering failed"
done
screen_matches recovered "$work/recovered.a.ppm" "$work/recovered.b.ppm"
differs_from recovered "$work/unedited.a.ppm" "$work/unedited.b.ppm" || fail "the recovered screen is the unedited board"
cmp -s "$saved" "$work/before.gworld" || fail "recovering changed the world's file before a save"
echo "the recovered board shows the edit"

send_keys 'Alt+S s'
for _ in $(seq 1 50); do cmp -s "$saved" "$work/before.gworld" || break; sleep 0.1; done
sleep 0.5
tiles=$(cd "$work/run" && "$headless" --tiles Demo) || fail "cannot read the saved board"
expected=$(printf '1,0 4 219 31\n1,1 4 219 31')
[ "$tiles" = "$expected" ] || fail "the saved board holds other tiles than the edited ones: $tiles"
[ -e "$autosave" ] && fail "the save left the autosave"
close_window "after the recovery"
