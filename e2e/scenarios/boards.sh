# The board editor. SPACE paints the first brush at (1, 0); TAB starts drawing at (1, 1)
# and two RIGHTs paint (2, 1) and (3, 1); TAB stops; Ctrl+Z takes back the last step,
# the run of the two painted moves. The screen equals the headless rendering of the same
# keys, and Alt+S then "&save world" writes exactly the two tiles painted before the run.
keys='e Right Space Down Tab Right Right Tab Ctrl+Z'
send_keys "$keys"
sleep 1
render_blinking boards "$keys"
screen_matches boards "$work/boards.a.ppm" "$work/boards.b.ppm"
send_keys 'Alt+S s'
wait_for_save "Alt+S in the board editor"
sleep 0.5
tiles=$(cd "$work/run" && "$headless" --tiles Demo) || fail "cannot read the saved board"
expected=$(printf '1,0 4 219 31\n1,1 4 219 31')
[ "$tiles" = "$expected" ] || fail "the saved board holds other tiles than the painted ones: $tiles"
echo "saved $saved with the two painted tiles"
close_window "in the board editor"
