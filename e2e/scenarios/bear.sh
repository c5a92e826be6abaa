# F2 and the Bear's key b place a Bear at the cursor, ENTER shows its properties dialog
# (the screen equals the headless rendering), ESC closes it, and Alt+S with "&save world"
# writes the Bear with its halved "Sensitivity" 4.
keys='e F2 b Enter'
send_keys "$keys"
sleep 1
render "$work/bear.run" "$work/bear.ppm" frames=5 "keys=$keys"
# The board's cursor blinks until the dialog opens and then stands still, in whichever
# phase the real window's timing left it; so only the dialog and the sidebar count.
screen_matches bear "$work/bear.ppm" --area 144,28,496x322
send_keys 'Esc Alt+S s'
wait_for_save "Alt+S in the board editor"
sleep 0.5
objects=$(cd "$work/run" && "$headless" --objects Demo) || fail "cannot read the placed objects"
echo "$objects" | grep -qE '^object 0,0 30 0 ' || fail "the saved board lacks the Bear at (0, 0): $objects"
[ "$(echo "$objects" | sed -n 2p)" = "param Sensitivity 4" ] || fail "the saved Bear lacks Sensitivity 4: $objects"
echo "saved $saved with the Bear and its Sensitivity 4"
close_window "with the Bear placed"
