#!/usr/bin/env bash
# End to end, the keyboard after a window of the program closes: the about window, the manual and
# the key settings each take the keyboard when they open, and when Esc closes them the unit has
# it again, under a window manager or without one. The pointer stays away from the unit, so a
# key reaches it only if it holds the keyboard: no key here is given a focus by hand.
# Usage: e2e_focus_test.sh <built executable> <e2e_pixels> <window manager|none>
set -euo pipefail

wm=$3
source "$(dirname "$0")/e2e_lib.sh"

start_window_manager "$wm"

about_title='^About the author\.\.\.$'
manual_title='^Manual$'
keys_title='^Key settings$'

window_gone() { ! has_window "$1"; }
focus_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(visible_window "$1")" ]; }

# Waits until the window has the keyboard of its own accord, then types the key.
key_to() {
  wait_for 5 "the window '$1' to have the keyboard" focus_on "$1"
  xdotool key --clearmodifiers "$2"
}

# Closes a window with Esc; then the unit must have the keyboard again.
close_with_esc() {
  key_to "$1" Escape
  wait_for 5 "the window '$1' to close" window_gone "$1"
  wait_for 5 "the unit to have the keyboard after '$1' closed" focus_on "$main_title"
}

mkdir -p "$(dirname "$store")"
printf '[General]\nSoundMode=2\nSplashScreen=0\nFullscreenMode=0\n' >"$store"
start_program
wait_main_centred
xdotool mousemove 5 5

# The first key is given the focus by hand: without a window manager the unit has it only once
# it has been activated.
press "$main_title" F1
wait_for 5 "the about window" has_window "$about_title"
close_with_esc "$about_title"

xdotool key --clearmodifiers F4
wait_for 5 "the manual after F4 on the unit" has_window "$manual_title"
close_with_esc "$manual_title"

open_key_settings
close_with_esc "$keys_title"

xdotool key --clearmodifiers F1
wait_for 5 "the about window after F1 on the unit" has_window "$about_title"
shot about_again
close_with_esc "$about_title"

xdotool key --clearmodifiers Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
echo "PASS"
