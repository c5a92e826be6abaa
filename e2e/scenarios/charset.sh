# The charset editor and the board view. A pixel of glyph 65 is set (Alt+DOWN twice and
# Alt+RIGHT select it, SPACE toggles the pixel under the cursor), the world is saved with
# the plain letter s and its button, q and "&no" go back to the menu, and the world is
# edited again: the board editor opens, and text entry (F4, A, F4) writes glyph 65 onto
# the board, drawn with the font read back from the saved file. The same walk without
# the SPACE renders a screen that the window must not match.
edit='e Alt+W s Alt+Down Alt+Down Alt+Right Space s s'
again='q n e F4 A F4'
send_keys "$edit"
wait_for_save "s in the charset editor"
sleep 0.5
send_keys "$again"
sleep 1
render_blinking charset "$edit $again"
render_blinking charset.unedited "${edit/ Space/} $again"
screen_matches charset "$work/charset.a.ppm" "$work/charset.b.ppm"
differs_from charset "$work/charset.unedited.a.ppm" "$work/charset.unedited.b.ppm" ||
  fail "the board view draws glyph 65 unedited"
echo "the board view draws glyph 65 with the edited pixel after the world was edited again"
# The saved file holds the edited font: it equals the headless walk's file as saved
# before the second visit and is one whole charset longer than the unedited world's
# file, whose charset byte is 0.
cmp -s "$saved" "$work/charset.run/games/Demo.gworld" || fail "the saved world differs from the headless walk's"
unedited_size=$(stat -c %s "$work/charset.unedited.run/games/Demo.gworld")
[ "$(stat -c %s "$saved")" -eq $((unedited_size + 3584)) ] || fail "the saved world does not hold a charset"
close_window "in the board editor"
