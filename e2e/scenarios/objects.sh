# The object-type editor. "Switch Objects" inserts a type under its suggested name and
# chooses it; ENTER opens its first member at (0, 0), RIGHT and ENTER make a second
# member at (1, 0); "Edit Params" inserts the default param. The screen equals the
# headless rendering of the same keys; the type is then placed from the board editor's
# F5 library, and Alt+S then "&save world" writes the type with both members and the
# param, and both placed members with one group.
keys='e Alt+W o b Insert i Down Enter Enter Esc Right Enter Esc p Insert i Enter'
send_keys "$keys"
sleep 1
render_blinking objects "$keys"
screen_matches objects "$work/objects.a.ppm" "$work/objects.b.ppm"
# The board editor's F5 library offers the new type under the key o; choosing it places
# both members at the cursor, sharing one group, with the param's range halved.
send_keys 'Alt+W b F5 o'
sleep 0.5
send_keys 'Alt+S s'
wait_for_save "Alt+S in the object-type editor"
sleep 0.5
types=$(cd "$work/run" && "$headless" --types Demo) || fail "cannot read the saved types"
echo "$types" | grep -qE '^type Object[0-9]+ 2$' || fail "the saved world lacks the two-member type: $types"
echo "$types" | grep -qx 'member 0,0 14 1 31' || fail "the saved type lacks its first member: $types"
echo "$types" | grep -qx 'member 1,0 14 1 31' || fail "the saved type lacks its second member: $types"
echo "$types" | grep -qx 'param ReNameMe 8' || fail "the saved type lacks its param: $types"
objects=$(cd "$work/run" && "$headless" --objects Demo) || fail "cannot read the placed objects"
placed=$(echo "$objects" | grep -E '^object [01],0 12 [0-9]+ Object[0-9]+$')
[ "$(echo "$placed" | wc -l)" -eq 2 ] || fail "the board lacks the two placed members: $objects"
[ "$(echo "$placed" | awk '{print $4}' | sort -u | wc -l)" -eq 1 ] || fail "the placed members differ in group: $objects"
[ "$(echo "$placed" | awk '{print $4}' | head -n1)" -ne 0 ] || fail "the placed members have no group: $objects"
# The type's params live in its first member, so the first placed member carries them.
[ "$(echo "$objects" | sed -n 2p)" = "param ReNameMe 4" ] || fail "the placed type lacks the halved param: $objects"
echo "saved $saved with the two-member type, its param and both members placed in one group"
close_window "in the object-type editor"
