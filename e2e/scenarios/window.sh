# The window appears with its title and size, its screen equals the headless rendering,
# typed keys reach the widgets, Alt+Enter switches mode and back, and the close request
# ends the program with status 0.
render "$work/title.run" "$work/title.ppm" frames=5
screen_matches title "$work/title.ppm"
# The About box opened with a.
send_keys 'a'
sleep 0.6
render "$work/about.run" "$work/about.ppm" frames=5 'keys=a'
screen_matches about "$work/about.ppm"
send_keys 'Esc'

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
# Each Alt+Enter also reached the widgets as Enter with no character (two raw keys).
render "$work/switched.run" "$work/switched.ppm" frames=5 'keys=a Esc' key=67 key=67 frames=5
screen_matches switched "$work/switched.ppm"
close_window "on the title screen"
