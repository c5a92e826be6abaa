# Alt+B, INSERT, the shape field moved four times to "Tall / SideBar", the "&insert
# board" button, DOWN to the new board and ENTER: the 20 x 25 board stands at x 20 of
# the view. The same walk with the "Normal" shape renders a screen that the window must
# not match.
walk() { echo "e Alt+B Insert Down $1 i Down Enter"; }
send_keys "$(walk 'Right Right Right Right')"
sleep 1
render_blinking tall "$(walk 'Right Right Right Right')"
render_blinking tall.normal "$(walk '')"
screen_matches tall "$work/tall.a.ppm" "$work/tall.b.ppm"
differs_from tall "$work/tall.normal.a.ppm" "$work/tall.normal.b.ppm" ||
  fail "the inserted board is drawn as a normal one"
echo "the inserted Tall / SideBar board is shown at x 20 of the view"
close_window "in the board editor"
