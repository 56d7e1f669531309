#!/usr/bin/env bash
# End to end, under an X window manager, the frames of the windows with a title bar against
# their design: the start window and the key settings have a fixed size and no title-bar
# button, the about window a fixed dialog frame with only a close box. What the window manager
# allows each of them (_NET_WM_ALLOWED_ACTIONS) is printed and checked against what it grants
# of the design:
#   every window may be moved and none resized, maximised or made full screen but the start
#   window, a normal window (the program's only one before Play, so it stays in task bars); the
#   about window may be closed.
#   mutter and kwin follow the rest: the key settings and the about window (utility windows)
#   have no minimise, only the about window a close; mutter gives the start window neither,
#   kwin a minimise, which the program undoes (another test).
#   openbox keeps a close for every titled window whatever the window asks, and a minimise for
#   the start window (a normal window); the key settings and the about window, which it is told
#   are toolbars, have no minimise. A close from outside leaves the key settings as Esc does,
#   with the unit taking keys again.
# The start window's sound list and the key settings' first list show that they have the
# keyboard (the focus frame) as soon as the window opens; the key settings' second list does not.
# Usage: e2e_frames_test.sh <built executable> <e2e_pixels> <openbox|mutter|kwin_x11>
set -euo pipefail

wm=$3
source "$(dirname "$0")/e2e_lib.sh"

fixed="RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT"
case "$(basename "$wm")" in
  openbox)
    start_window_manager "$wm"
    start_refused=$fixed
    keys_refused="$fixed FULLSCREEN MINIMIZE"
    about_refused="$fixed FULLSCREEN MINIMIZE"
    keys_closed_from_outside=1
    ;;
  mutter | kwin_x11)
    # Each on a session bus of its own, ready once it names itself on the root window. The bus
    # and whatever it started for the window manager end with the test.
    dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
    bus_pid=$!
    trap 'pkill -P "$bus_pid" || true; kill "$bus_pid" 2>/dev/null || true; cleanup' EXIT
    wait_for 10 "the session bus" test -s "$work/bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
    x11=()
    [ "$(basename "$wm")" = mutter ] && x11=(--x11)
    "$wm" "${x11[@]}" --replace >"$work/wm.log" 2>&1 &
    wm_pid=$!
    wait_for 20 "the window manager" bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
    start_refused="$fixed FULLSCREEN CLOSE"
    [ "$(basename "$wm")" = mutter ] && start_refused="$start_refused MINIMIZE"
    keys_refused="$fixed FULLSCREEN CLOSE MINIMIZE"
    about_refused="$fixed FULLSCREEN MINIMIZE"
    keys_closed_from_outside=
    ;;
  *) fail "no design table for the window manager $wm" ;;
esac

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

# A window manager may show a new window's first frames before its picture: the focus frame is
# looked for in fresh screenshots until it shows.
focus_frame_shows() {
  shot "$1"
  edge_is_blue "$@"
}

start_program
wait_for 15 "the start window" has_window "$splash_title"
sleep 0.5
shot start
check_actions "$splash_title" "MOVE" "$start_refused"
wait_for 5 "the sound list's focus frame" focus_frame_shows start "$splash_title" 217 308

# "(no sound)" is the third entry of the focused list; Enter is Play.
press "$splash_title" Down
press "$splash_title" Down
press "$splash_title" Down
press "$splash_title" Return
wait_main_centred

press "$main_title" F1
wait_for 5 "the about window" has_window "$about_title"
check_actions "$about_title" "MOVE CLOSE" "$about_refused"
press "$about_title" Escape
wait_for 5 "the about window to close" window_gone "$about_title"

open_key_settings
sleep 0.5
shot keys
check_actions "$keys_title" "MOVE" "$keys_refused"
wait_for 5 "the first list's focus frame in the key settings" \
  focus_frame_shows keys "$keys_title" 8 29
! edge_is_blue keys "$keys_title" 8 61 || fail "the second list shows a focus frame as well"

# Closed by the window manager (its close key), the key settings leave as Esc does: the unit
# takes its keys again, here F1. Where the window manager offers no close, Esc.
if [ -n "$keys_closed_from_outside" ]; then
  press "$keys_title" alt+F4
else
  press "$keys_title" Escape
fi
wait_for 5 "the key settings to close" window_gone "$keys_title"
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
