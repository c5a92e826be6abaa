# The game editor, the World Menu, the commands editor, a new command chosen in Switch
# Commands, and a line with an error typed into its code; then Alt+S opens Save World
# (the code reaches its command as the focus moves there), and its button writes the
# world with the typed code into the run folder's games/.
line='#GO x'
keys="e Alt+W c Alt+B Insert i Down Enter \"$line\""
send_keys "$keys"
sleep 1
render_blinking commands "$keys"
screen_matches commands "$work/commands.a.ppm" "$work/commands.b.ppm"
send_keys 'Alt+S s'
wait_for_save "Alt+S"
grep -qaF "$line" "$saved" || fail "the saved world lacks the typed code '$line'"
echo "saved $saved with the typed code"
close_window "in the commands editor"
