#!/usr/bin/env bash
# The benchmarks' largest world open in the board editor of the real window, edited
# without a pause (SPACE and RIGHT), autosaved every few frames, and the program killed
# with SIGKILL at a random moment; started again in the same folder, again and again.
# After each kill the world's file is byte for byte the original, and the autosave is
# absent or reads as a whole world: never torn. Half the kills come at a random moment of
# the editing, half as soon as the temporary file of an autosave appears that replaces
# an earlier one: that earlier one must still be there, whole. A kill
# that leaves a temporary file in autosave/ came during a write; at least one must. Every
# wait is bounded.
#   autosave_kill_test.sh <glimmor> <drive_files> <x_window_tool> [kills]
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program=$(realpath "$1") files=$(realpath "$2")
kills=${4:-${GLIMMOR_KILLS:-20}}
# shellcheck source=window_helpers.sh
. "$here/window_helpers.sh"
work=$(mktemp -d)
run="$work/run"
xvfb_pid="" app_pid="" typer_pid=""
stop_typing() {
  if [ -n "$typer_pid" ]; then kill "$typer_pid" 2>/dev/null; wait "$typer_pid" 2>/dev/null; fi
  typer_pid=""
}
trap 'stop_typing; stop_program_and_xvfb; rm -rf "$work"' EXIT
fail() { echo "FAIL (kill $kill): $*"; [ -f "$work/app.log" ] && grep -v '^ALSA' "$work/app.log" | tail -20; exit 1; }
kill=0
mkdir -p "$run"
"$files" large "$run" || fail "cannot write the large world"
world="$run/games/Demo.gworld" autosave="$run/autosave/Demo.gworld"
cp "$world" "$work/original.gworld"
start_xvfb "$work" || fail "Xvfb did not start"
RANDOM=$$
start_program() {
  (cd "$run" && GLIMMOR_AUTOSAVE_FRAMES=5 ASAN_OPTIONS=detect_leaks=0 exec "$program" </dev/null \
    >"$work/app.log" 2>&1) &
  app_pid=$!
}

# Whether an autosave is being written in this run: a file beside the autosave in its
# folder, written since the run started (one left by an earlier kill is older).
writing() {
  [ -n "$(find "$run/autosave" -newer "$work/run.marker" ! -path "$autosave" -type f 2>/dev/null)" ]
}
mid_write=0 offered=0
for kill in $(seq 1 "$kills"); do
  # An autosave that differs from the file is offered on entering the editor.
  question=0
  [ -e "$autosave" ] && ! cmp -s "$autosave" "$world" && question=1
  touch "$work/run.marker"
  open_window start_program "start $kill" || fail "no window"
  # The keys wait in the program's key buffer while it reads the world: the answer to the
  # question comes before any edit.
  xdotool mousemove 628 336 key e
  answer=""
  if ((question)); then
    offered=$((offered + 1))
    answer=$( ((RANDOM % 2)) && echo y || echo n)
    xdotool key "$answer"
  fi
  (while true; do xdotool key space Right 2>/dev/null; done) &
  typer_pid=$!
  # Every other kill waits for an autosave's temporary file to appear, then comes at once.
  if ((kill % 2)); then
    editing="$((RANDOM % 2)).$((RANDOM % 10)) s"
    sleep "${editing% s}"
  else
    # Over a whole autosave: one kept from before ("&yes" keeps it), or else the first of this run.
    editing="until a write over an autosave"
    deadline=$((SECONDS + 10))
    if [ "$answer" = n ] || [ ! -e "$autosave" ]; then
      while ((SECONDS < deadline)) && ! [ "$autosave" -nt "$work/run.marker" ]; do sleep 0.02; done
    fi
    while ((SECONDS < deadline)) && ! writing; do :; done
  fi
  kill -9 "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
  stop_typing
  cmp -s "$world" "$work/original.gworld" || fail "the world's file changed"
  during="" state="no autosave"
  writing && mid_write=$((mid_write + 1)) && during=", during a write"
  ((kill % 2)) || [ -e "$autosave" ] || fail "the autosave under the write is gone"
  if [ -e "$autosave" ]; then
    "$files" open "$autosave" >"$work/open.log" || { cat "$work/open.log"; fail "a torn autosave"; }
    state="the autosave reads whole"
  fi
  echo "kill $kill, editing $editing$during: the world's file unchanged, $state ($SECONDS s)"
done
((mid_write > 0)) || fail "no kill came during an autosave's write"
echo "PASS: $kills kills, $mid_write during an autosave's write, $offered recoveries offered;" \
  "the world's file never changed and every autosave read whole"
