# The tracker. Alt+W and t open it, Alt+B, INSERT and "&insert track" add a track under
# its suggested name, DOWN and ENTER choose it; "e4r5t" types C3 to E3 on voice 1, DOWN
# and HOME go to step 0 of voice 2, and "1203xh" types the four drums, an "xx" mark and
# the SQ waveform; F1 and ESC play and stop the measure (where there is no sound device,
# F1 shows "No sound device" for two seconds). Either way nothing else changes: once the
# notice is gone the screen equals the headless rendering of the same keys; Alt+S and
# "&save world" then write the measure with exactly those cells, the same file the
# headless walk saves.
keys='e Alt+W t Alt+B Insert i Down Enter "e4r5t" Down Home "1203xh" F1 Esc'
save='Alt+S s'
send_keys "$keys"
sleep 3
render "$work/tracker.run" "$work/tracker.end.ppm" frames=5 "keys=$keys" frames=150 "shot=$work/tracker.ppm" "keys=$save"
screen_matches tracker "$work/tracker.ppm"
send_keys "$save"
wait_for_save "Alt+S in the tracker"
sleep 0.5
tracks=$(cd "$work/run" && "$headless" --tracks Demo) || fail "cannot read the saved tracks"
# Notes are type 4 with octave * 12 + semitone, drums type 1 with 1 to 4, "xx" type 5
# and SQ type 7 with 1.
expected_cells=$(printf 'cell 0,0,%s\n' '0 4 36' '1 4 37' '2 4 38' '3 4 39' '4 4 40'
  printf 'cell 0,1,%s\n' '0 1 1' '1 1 2' '2 1 3' '3 1 4' '4 5 0' '5 7 1')
echo "$tracks" | head -n1 | grep -qE '^track Track[0-9]+ 1$' || fail "the saved world lacks the new track: $tracks"
[ "$(echo "$tracks" | tail -n +2)" = "$expected_cells" ] || fail "the saved measure holds other cells: $tracks"
cmp -s "$saved" "$work/tracker.run/games/Demo.gworld" || fail "the saved world differs from the headless walk's"
echo "saved $saved with the typed notes, drums, mark and waveform"
close_window "in the tracker"
