#!/usr/bin/env bash
# End to end, under openbox, the frames of the windows with a title bar against their design:
#   the start window and the key settings have a fixed size and no title-bar button, the about
#   window a fixed dialog frame with only a close box. What the window manager allows each of
#   them (_NET_WM_ALLOWED_ACTIONS) is printed and checked: every one may be moved and none resized
#   or maximised; the key settings and the about window, utility windows of the unit, are never
#   full screen. Openbox keeps a close and a minimise action for every titled window whatever
#   the window asks: the minimise is undone by the program (another test), and a close from
#   outside leaves the key settings as Esc does, with the unit taking keys again.
# The start window's sound list and the key settings' first list show that they have the
# keyboard (the focus frame) as soon as the window opens, the key settings' second list does not.
# Usage: e2e_frames_test.sh <built executable> <e2e_pixels> <openbox>
set -euo pipefail

wm=$3
source "$(dirname "$0")/e2e_lib.sh"

start_window_manager "$wm"

about_title='^About the author\.\.\.$'
keys_title='^Key settings$'

window_gone() { ! has_window "$1"; }

actions_of() {
  xprop -id "$(visible_window "$1")" _NET_WM_ALLOWED_ACTIONS | sed 's/^[^=]*= //; s/_NET_WM_ACTION_//g'
}

# window title, the actions it must have, the actions it must not have
check_actions() {
  local title=$1 want=$2 refuse=$3 actions action
  actions=$(actions_of "$title")
  echo "allowed for '$title': $actions"
  for action in $want; do
    grep -qw "$action" <<<"$actions" || fail "'$title' may not $action: $actions"
  done
  for action in $refuse; do
    ! grep -qw "$action" <<<"$actions" || fail "'$title' may $action: $actions"
  done
}

# A list's focus frame is the highlight blue on its left edge; without the keyboard the edge
# is grey. x y: the list's top-left corner in the client area of the window.
edge_is_blue() {
  local shot=$1 title=$2 x=$3 y=$4 wx wy r g b
  # The client area's place on the screen inside the frame (xdotool's adds the frame twice).
  read -r wx wy < <(xwininfo -id "$(visible_window "$title")" |
    awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
  read -r r g b < <("$pixels" rgb "$shots/$shot.png" $((wx + x)) $((wy + y + 10)))
  echo "left edge of the list at $x,$y in '$title' at $wx,$wy: $r $g $b"
  [ $((b - r)) -gt 60 ]
}

start_program
wait_for 15 "the start window" has_window "$splash_title"
sleep 0.5
shot start
check_actions "$splash_title" "MOVE" "RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT"
edge_is_blue start "$splash_title" 217 308 || fail "the sound list shows no focus frame"

# "(no sound)" is the third entry of the focused list; Enter is Play.
press "$splash_title" Down
press "$splash_title" Down
press "$splash_title" Down
press "$splash_title" Return
wait_main_centred
read -r mx my mw mh <<<"$main_box"

press "$main_title" F1
wait_for 5 "the about window" has_window "$about_title"
check_actions "$about_title" "MOVE CLOSE" "RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN"
press "$about_title" Escape
wait_for 5 "the about window to close" window_gone "$about_title"

# The key settings come from the pop-up menu: About, the two files, Manual, the configuration
# file (past the separator), Key settings.
xdotool mousemove $((mx + mw / 2)) $((my + mh / 2)) click 3
sleep 0.5
for _ in 1 2 3 4 5 6; do xdotool key Down; done
xdotool key Return
wait_for 5 "the key settings" has_window "$keys_title"
xdotool mousemove 5 5
sleep 0.5
shot keys
check_actions "$keys_title" "MOVE" "RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN"
edge_is_blue keys "$keys_title" 8 29 || fail "the first list of the key settings shows no focus frame"
! edge_is_blue keys "$keys_title" 8 61 || fail "the second list shows a focus frame as well"

# Closed by the window manager (its close key), the key settings leave as Esc does: the unit
# takes its keys again, here F1.
press "$keys_title" alt+F4
wait_for 5 "the key settings to close from outside" window_gone "$keys_title"
! ended || fail "closing the key settings from outside ended the program"
press "$main_title" F1
wait_for 5 "the about window after the key settings closed from outside" has_window "$about_title"
press "$about_title" Escape
wait_for 5 "the about window to close" window_gone "$about_title"

press "$main_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
echo "PASS"
