#!/usr/bin/env bash
# End to end under a window manager, the window options as stored: "Always on top" asks the
# window manager to keep the windowed unit above (_NET_WM_STATE_ABOVE), and nothing is asked
# without it; "Remember where the unit stands" brings the unit back at the next Play where a drag
# left it (the window manager doing the dragging), and without it Play centres it. A message
# box opened over a unit kept above is kept above it as well, not hidden under it.
# Usage: e2e_window_options_test.sh <path of the built executable> <path of e2e_pixels> <openbox>
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
start_window_manager "$3"

above() { xprop -id "$(visible_window "$main_title")" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
run() {
  mkdir -p "$(dirname "$store")"
  printf '[General]\nSoundMode=2\nSplashScreen=0\nFullscreenMode=0\n%s' "$1" >"$store"
  start_program
}
stop() {
  press "$main_title" Escape
  wait_for 10 "the program to end" ended
  program_pid=
}

# With no desktop opener on the program's path, F2 (the readme) opens a message box.
mkdir -p "$(dirname "$store")"
printf '[General]\nSoundMode=2\nSplashScreen=0\nFullscreenMode=0\nAlwaysOnTop=1\n' >"$store"
PATH=/nonexistent start_program
wait_main_centred
wait_for 5 "the unit kept above" above
shot on_top
unit_id=$(visible_window "$main_title")
box_id() { xdotool search --onlyvisible --name "$main_title" | grep -vx "$unit_id" | head -1; }
box_shown() { [ -n "$(box_id)" ]; }
press "$main_title" F2
wait_for 5 "the message box" box_shown
box=$(box_id)
sleep 0.5
shot box_on_top
# Bottom to top.
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r id; do
  echo $((id))
done)
[ "$(grep -nx "$box" <<<"$stacking" | cut -d: -f1)" -gt "$(grep -nx "$unit_id" <<<"$stacking" | cut -d: -f1)" ] ||
  fail "the message box is stacked under the unit kept above"
xdotool windowfocus "$box" key Return
wait_for 5 "the message box to close" eval '! box_shown'
stop
run $'AlwaysOnTop=0\n'
wait_main_centred
sleep 0.5
! above || fail "the unit is kept above with the option off"
stop

run $'RememberPlace=1\n'
wait_main_centred
read -r wx wy _ _ <<<"$main_box"
xdotool mousemove $((wx + 300)) $((wy + 20)) mousedown 1
for _ in $(seq 10); do
  xdotool mousemove_relative -- -10 6
  sleep 0.05
done
xdotool mouseup 1
# How far the unit went depends on how soon the window manager took the drag over, which a
# loaded machine delays by a motion or two: what matters is that it went left and down, and
# that the place it was left at is the one kept.
moved() { [ "$(geometry "$(visible_window "$main_title")")" != "$wx $wy 564 372" ]; }
wait_for 10 "the unit to be dragged" moved
sleep 0.5
read -r px py _ _ < <(geometry "$(visible_window "$main_title")")
[ "$px" -lt "$wx" ] && [ "$py" -gt "$wy" ] || fail "the drag left the unit at $px,$py from $wx,$wy"
wait_for 5 "the place in the store" grep -qx "PlaceLeft=$px" "$store"
sleep 0.3
stop
grep -qx "PlaceTop=$py" "$store" || fail "the place's top was not stored"
start_program
wait_main_at "$px $py 564 372"
shot remembered
stop
sed -i 's/^RememberPlace=1$/RememberPlace=0/' "$store"
start_program
wait_main_centred
stop
echo "PASS"
