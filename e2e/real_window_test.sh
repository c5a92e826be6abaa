#!/usr/bin/env bash
# The program in a real window under its own Xvfb: the window appears with its
# title and size, its screen equals the headless rendering, typed keys reach the
# widgets, Alt+Enter switches mode and back, and the close request ends it with
# status 0; a third run walks into the commands editor, types a line of code and
# saves the world with it; a fourth paints tiles in the board editor and saves
# them; a fifth edits a glyph in the charset editor and finds it drawn on a board
# after the saved world is opened again; a sixth makes a two-member type with a param
# in the object-type editor and places it from the board editor's library; a seventh
# inserts a "Tall / SideBar" board in Switch Boards and finds it shown in the middle of
# the view; an eighth places a Bear from the creatures library, shows its properties
# and saves it; a ninth types a bar of notes and drums in the tracker and saves it.
# Every wait is bounded.
set -u
program=$1 headless=$2 compare=$3 xtool=$4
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
start_xvfb "$work" || fail "Xvfb did not start"

# Every run that ends by itself is checked for leaks at its exit.
preload=$(leak_check_preload)
start_program() {
  mkdir -p "$work/run"
  (cd "$work/run" && LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    exec "$program" </dev/null >"$work/app.log" 2>&1) &
  app_pid=$!
}
wait_for_exit() {  # wait_for_exit <what>: the program must end with status 0
  for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "program still running after $1"
  wait "$app_pid"
  local status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status after $1"
}
open_window start_program "the first start" || fail "no 640x350 window titled 'Glimmor : Brightwork'"
echo "window $win"
# restart_program <ordinal>: a fresh run folder, the program started again, its window
# found and the pointer parked.
restart_program() {
  rm -rf "$work/run"
  open_window start_program "the $1 start" || fail "no window on the $1 start"
  xdotool mousemove 628 336
  sleep 1
}
# wait_for_save <what>: the world file appears in the run folder's games/ ($saved).
wait_for_save() {
  saved="$work/run/games/Demo.gworld"
  for _ in $(seq 1 50); do [ -s "$saved" ] && break; sleep 0.1; done
  [ -s "$saved" ] || fail "$1 did not save $saved"
}

# The pointer sprite is drawn into the frame: park it in a corner.
xdotool mousemove 628 336
sleep 1

shot_matches() {  # shot_matches <name> <headless steps...>
  local name=$1; shift
  "$headless" "$work/$name.headless.ppm" "$@" || fail "headless rendering failed"
  screen_matches "$name" "$work/$name.headless.ppm"
}

# The title screen, then the About box opened with a.
shot_matches title frames=5
xdotool key a
sleep 1
shot_matches about frames=5 type=a frames=5
xdotool key Escape
sleep 0.5

# Alt+Enter to full screen and back; where the server refuses a mode the program keeps running.
for round in 1 2; do
  xdotool keydown alt keydown Return
  sleep 0.3
  xdotool keyup Return keyup alt
  refused=0
  for _ in $(seq 1 20); do
    sleep 0.1
    [ -n "$(xdotool search --name '^xmessage$' 2>/dev/null)" ] && refused=1
  done
  dismiss_messages
  kill -0 "$app_pid" 2>/dev/null || fail "program ended after Alt+Enter ($round)"
  if [ "$round" = 1 ]; then
    if [ "$refused" = 1 ]; then
      echo "the server refused the full-screen mode; the program kept running"
    else
      xwininfo -root -tree | grep -q ' 640x480+' || fail "no 640x480 full-screen window after Alt+Enter"
      echo "full screen at 640x480"
    fi
  fi
done
win=$(find_window 640x350) || fail "window not back at 640x350 after two switches"
xdotool mousemove 628 336
sleep 1
# Each Alt+Enter also reached the widgets as Enter with no character.
shot_matches switched frames=5 type=a frames=5 key=59:27 frames=5 key=67 key=67 frames=5

"$xtool" close "$win" || fail "cannot send the close request"
wait_for_exit "the close request"

# Second run: Quit? answered yes ends the program.
open_window start_program "the second start" || fail "no window on the second start"
xdotool mousemove 628 336
sleep 0.5
xdotool key q
sleep 0.5
xdotool key y
wait_for_exit "q then y"

# Third run: the game editor, the World Menu, the commands editor, a new command
# chosen in Switch Commands, and a line with an error typed into its code.
restart_program third
line='#GO x'
xdotool key e; sleep 0.5
with_alt w
xdotool key c; sleep 0.5
with_alt b
xdotool key Insert; sleep 0.5
xdotool key i; sleep 0.5
xdotool key Down; sleep 0.3
xdotool key Return; sleep 0.5
xdotool type --delay 100 "$line"
sleep 1
# The cursor blinks: the screen may show either half of the cycle, so the headless
# rendering offers both, 25 frames apart. It runs in a folder of its own, since
# entering the editor reads (and may create) ./games/ there.
mkdir -p "$work/hrun"
(cd "$work/hrun" && "$headless" "$work/commands.last.headless.ppm" frames=5 type=e frames=5 alt=w frames=5 \
  type=c frames=5 alt=b frames=5 key=76 frames=5 type=i frames=5 key=85 frames=5 key=67:13 frames=5 \
  "type=$line" frames=5 "shot=$work/commands.a.headless.ppm" frames=25 "shot=$work/commands.b.headless.ppm") ||
  fail "headless rendering failed"
screen_matches commands "$work/commands.a.headless.ppm" "$work/commands.b.headless.ppm"

# Alt+S opens Save World (the code reaches its command as the focus moves there),
# and its button writes the world into the run folder's games/.
with_alt s
xdotool key s
wait_for_save "Alt+S"
grep -qaF "$line" "$saved" || fail "the saved world lacks the typed code '$line'"
echo "saved $saved with the typed code"
"$xtool" close "$win" || fail "cannot send the close request"
wait_for_exit "the close request in the commands editor"
# Fourth run: the board editor. SPACE paints the first brush at (1, 0); TAB starts
# drawing at (1, 1) and two RIGHTs paint (2, 1) and (3, 1); TAB stops; Ctrl+Z takes
# back the last step, (3, 1). The screen equals the headless rendering of the same
# keys, and Alt+S then "&save world" writes exactly the three painted tiles.
restart_program fourth
xdotool key e; sleep 0.5
for k in Right space Down Tab Right Right Tab ctrl+z; do xdotool key "$k"; sleep 0.3; done
sleep 1
rm -rf "$work/hrun" && mkdir -p "$work/hrun"
(cd "$work/hrun" && "$headless" "$work/boards.last.headless.ppm" frames=5 type=e frames=5 key=83 frames=5 \
  key=75:32 frames=5 key=85 frames=5 key=64:9 frames=5 key=83 frames=5 key=83 frames=5 key=64:9 frames=5 \
  ctrl=z frames=5 "shot=$work/boards.a.headless.ppm" frames=25 "shot=$work/boards.b.headless.ppm") ||
  fail "headless rendering failed"
screen_matches boards "$work/boards.a.headless.ppm" "$work/boards.b.headless.ppm"
with_alt s
xdotool key s
wait_for_save "Alt+S in the board editor"
sleep 0.5
tiles=$(cd "$work/run" && "$headless" --tiles Demo) || fail "cannot read the saved board"
expected=$(printf '1,0 4 219 31\n1,1 4 219 31\n2,1 4 219 31')
[ "$tiles" = "$expected" ] || fail "the saved board holds other tiles than the painted ones: $tiles"
echo "saved $saved with the three painted tiles"
"$xtool" close "$win" || fail "cannot send the close request"
wait_for_exit "the close request in the board editor"
echo "PASS boards"

# Fifth run: the charset editor and the board view. A pixel of glyph 65 is set
# (Alt+DOWN twice and Alt+RIGHT select it, SPACE toggles the pixel under the cursor),
# the world is saved with the plain letter s and its button, q and "&no" go back to the
# menu, and the world is edited again: the board editor opens, and text entry (F4, A,
# F4) writes glyph 65 onto the board, drawn with the font read back from the saved file.
# The same walk without the SPACE renders a screen that the window must not match.
restart_program fifth
select_glyph_65() { for k in Down Down Right; do with_alt "$k"; done; }
xdotool key e; sleep 0.5
with_alt w
xdotool key s; sleep 0.5
select_glyph_65
xdotool key space; sleep 0.5
xdotool key s; sleep 0.5
xdotool key s
wait_for_save "s in the charset editor"
sleep 0.5
xdotool key q; sleep 0.5
xdotool key n; sleep 0.5
xdotool key e; sleep 0.5
for k in F4 A F4; do xdotool key "$k"; sleep 0.3; done
sleep 1
alt_down='hold=119 key=85 frames=5 key=85 frames=5 key=83 frames=5 release=119'
charset_walk() {  # charset_walk <folder> <name> <steps after selecting glyph 65...>
  local folder=$1 name=$2; shift 2
  mkdir -p "$folder"
  # shellcheck disable=SC2086 # the step lists are split on purpose
  (cd "$folder" && "$headless" "$work/$name.end.ppm" frames=5 type=e frames=5 alt=w frames=5 type=s frames=5 \
    $alt_down frames=5 "$@" type=s frames=5 type=s frames=5 type=q frames=5 type=n frames=5 type=e frames=5 \
    key=50 frames=5 type=A frames=5 key=50 frames=5 "shot=$work/$name.a.ppm" frames=25 "shot=$work/$name.b.ppm")
}
charset_walk "$work/crun" charset.headless key=75:32 frames=5 || fail "headless rendering failed"
charset_walk "$work/crun0" charset.unedited || fail "headless rendering failed"
screen_matches charset "$work/charset.headless.a.ppm" "$work/charset.headless.b.ppm"
for phase in a b; do
  "$compare" "$work/charset.real.ppm" "$work/charset.unedited.$phase.ppm" --pointer 12x21 >/dev/null 2>&1 &&
    fail "the board view draws glyph 65 unedited"
done
echo "the board view draws glyph 65 with the edited pixel after the world was edited again"
# The saved file holds the edited font: it equals the headless walk's file as saved
# before the second visit and is one whole charset longer than the unedited world's
# file, whose charset byte is 0.
cmp -s "$saved" "$work/crun/games/Demo.gworld" || fail "the saved world differs from the headless walk's"
unedited_size=$(stat -c %s "$work/crun0/games/Demo.gworld")
[ "$(stat -c %s "$saved")" -eq $((unedited_size + 3584)) ] || fail "the saved world does not hold a charset"
"$xtool" close "$win" || fail "cannot send the close request"
wait_for_exit "the close request in the board editor"
echo "PASS charset"

# Sixth run: the object-type editor. "Switch Objects" inserts a type under its suggested
# name and chooses it; ENTER opens its first member at (0, 0), RIGHT and ENTER make a
# second member at (1, 0); "Edit Params" inserts the default param. The screen equals
# the headless rendering of the same keys; the type is then placed from the board
# editor's F5 library, and Alt+S then "&save world" writes the type with both members
# and the param, and both placed members with one group.
restart_program sixth
xdotool key e; sleep 0.5
with_alt w
for k in o b Insert i Down Return Return Escape Right Return Escape p Insert i Return; do
  xdotool key "$k"; sleep 0.3
done
sleep 1
rm -rf "$work/hrun" && mkdir -p "$work/hrun"
(cd "$work/hrun" && "$headless" "$work/objects.last.headless.ppm" frames=5 type=e frames=5 alt=w frames=5 \
  type=o frames=5 type=b frames=5 key=76 frames=5 type=i frames=5 key=85 frames=5 key=67:13 frames=5 \
  key=67:13 frames=5 key=59:27 frames=5 key=83 frames=5 key=67:13 frames=5 key=59:27 frames=5 type=p frames=5 \
  key=76 frames=5 type=i frames=5 key=67:13 frames=5 \
  "shot=$work/objects.a.headless.ppm" frames=25 "shot=$work/objects.b.headless.ppm") ||
  fail "headless rendering failed"
screen_matches objects "$work/objects.a.headless.ppm" "$work/objects.b.headless.ppm"
# The board editor's F5 library offers the new type under the key o; choosing it places
# both members at the cursor, sharing one group, with the param's range halved.
with_alt w
for k in b F5 o; do xdotool key "$k"; sleep 0.3; done
sleep 0.5
with_alt s
xdotool key s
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
"$xtool" close "$win" || fail "cannot send the close request"
wait_for_exit "the close request in the object-type editor"
echo "PASS objects"

# Seventh run: Alt+B, INSERT, the shape field moved four times to "Tall / SideBar", the
# "&insert board" button, DOWN to the new board and ENTER: the 20 x 25 board stands at
# x 20 of the view. The same walk with the "Normal" shape renders a screen that the
# window must not match.
restart_program seventh
xdotool key e; sleep 0.5
with_alt b
for k in Insert Down Right Right Right Right i Down Return; do xdotool key "$k"; sleep 0.3; done
sleep 1
tall_walk() {  # tall_walk <name> <right presses>
  local name=$1 rights=$2
  rm -rf "$work/trun" && mkdir -p "$work/trun"
  # shellcheck disable=SC2086 # the step list is split on purpose
  (cd "$work/trun" && "$headless" "$work/$name.end.ppm" frames=5 type=e frames=5 alt=b frames=5 key=76 frames=5 \
    key=85 frames=5 $rights type=i frames=5 key=85 frames=5 key=67:13 frames=5 "shot=$work/$name.a.ppm" \
    frames=25 "shot=$work/$name.b.ppm")
}
tall_walk tall.headless "key=83 key=83 key=83 key=83 frames=5" || fail "headless rendering failed"
tall_walk tall.normal "frames=5" || fail "headless rendering failed"
screen_matches tall "$work/tall.headless.a.ppm" "$work/tall.headless.b.ppm"
for phase in a b; do
  "$compare" "$work/tall.real.ppm" "$work/tall.normal.$phase.ppm" --pointer 12x21 >/dev/null 2>&1 &&
    fail "the inserted board is drawn as a normal one"
done
echo "the inserted Tall / SideBar board is shown at x 20 of the view"
"$xtool" close "$win" || fail "cannot send the close request"
wait_for_exit "the close request in the board editor"
echo "PASS tall board"

# Eighth run: F2 and the Bear's key b place a Bear at the cursor, ENTER shows its
# properties dialog (the screen equals the headless rendering), ESC closes it, and Alt+S
# with "&save world" writes the Bear with its halved "Sensitivity" 4.
restart_program eighth
xdotool key e; sleep 0.5
for k in F2 b Return; do xdotool key "$k"; sleep 0.3; done
sleep 1
rm -rf "$work/hrun" && mkdir -p "$work/hrun"
(cd "$work/hrun" && "$headless" "$work/bear.headless.ppm" frames=5 type=e frames=5 key=48 frames=5 type=b frames=5 \
  key=67:13 frames=5) || fail "headless rendering failed"
# The board's cursor blinks until the dialog opens and then stands still, in whichever
# phase the real window's timing left it; so only the dialog and the sidebar count.
screen_matches bear "$work/bear.headless.ppm" --area 144,28,496x322
xdotool key Escape; sleep 0.5
with_alt s
xdotool key s
wait_for_save "Alt+S in the board editor"
sleep 0.5
objects=$(cd "$work/run" && "$headless" --objects Demo) || fail "cannot read the placed objects"
echo "$objects" | grep -qE '^object 0,0 30 0 ' || fail "the saved board lacks the Bear at (0, 0): $objects"
[ "$(echo "$objects" | sed -n 2p)" = "param Sensitivity 4" ] || fail "the saved Bear lacks Sensitivity 4: $objects"
echo "saved $saved with the Bear and its Sensitivity 4"
"$xtool" close "$win" || fail "cannot send the close request"
wait_for_exit "the close request with the Bear placed"
echo "PASS bear"

# Ninth run: the tracker. Alt+W and t open it, Alt+B, INSERT and "&insert track" add a
# track under its suggested name, DOWN and ENTER choose it; "e4r5t" types C3 to E3 on
# voice 1, DOWN and HOME go to step 0 of voice 2, and "1203xh" types the four drums,
# an "xx" mark and the SQ waveform. The screen equals the headless rendering of the
# same keys; Alt+S and "&save world" then write the measure with exactly those cells,
# the same file the headless walk saves.
restart_program ninth
xdotool key e; sleep 0.5
with_alt w
xdotool key t; sleep 0.5
with_alt b
for k in Insert i Down Return; do xdotool key "$k"; sleep 0.3; done
xdotool type --delay 100 "e4r5t"
for k in Down Home; do xdotool key "$k"; sleep 0.3; done
xdotool type --delay 100 "1203xh"
sleep 1
rm -rf "$work/hrun" && mkdir -p "$work/hrun"
(cd "$work/hrun" && "$headless" "$work/tracker.end.ppm" frames=5 type=e frames=5 alt=w frames=5 type=t frames=5 \
  alt=b frames=5 key=76 frames=5 type=i frames=5 key=85 frames=5 key=67:13 frames=5 type=e4r5t frames=5 \
  key=85 frames=5 key=78 frames=5 type=1203xh frames=5 "shot=$work/tracker.headless.ppm" alt=s frames=5 \
  type=s frames=5) || fail "headless rendering failed"
screen_matches tracker "$work/tracker.headless.ppm"
with_alt s
xdotool key s
wait_for_save "Alt+S in the tracker"
sleep 0.5
tracks=$(cd "$work/run" && "$headless" --tracks Demo) || fail "cannot read the saved tracks"
# Notes are type 4 with octave * 12 + semitone, drums type 1 with 1 to 4, "xx" type 5
# and SQ type 7 with 1.
expected_cells=$(printf 'cell 0,0,%s\n' '0 4 36' '1 4 37' '2 4 38' '3 4 39' '4 4 40'
  printf 'cell 0,1,%s\n' '0 1 1' '1 1 2' '2 1 3' '3 1 4' '4 5 0' '5 7 1')
echo "$tracks" | head -n1 | grep -qE '^track Track[0-9]+ 1$' || fail "the saved world lacks the new track: $tracks"
[ "$(echo "$tracks" | tail -n +2)" = "$expected_cells" ] || fail "the saved measure holds other cells: $tracks"
cmp -s "$saved" "$work/hrun/games/Demo.gworld" || fail "the saved world differs from the headless walk's"
echo "saved $saved with the typed notes, drums, mark and waveform"
"$xtool" close "$win" || fail "cannot send the close request"
wait_for_exit "the close request in the tracker"
echo "PASS tracker"
