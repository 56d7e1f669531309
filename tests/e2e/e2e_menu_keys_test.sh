#!/usr/bin/env bash
# End to end, the pop-up menu by keyboard, under a window manager: the Menu key opens it at the
# unit's top-left corner while the pointer is elsewhere, Enter runs its first entry (the about
# window opens); Shift+F10 opens it at the pointer while the pointer is over the unit; with Shift
# assigned to a button, Shift+F10 opens nothing.
# Usage: e2e_menu_keys_test.sh <path of the built executable> <path of e2e_pixels> <openbox>
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
start_window_manager "$3"

about_title='^About the author\.\.\.$'
window_gone() { ! has_window "$1"; }
# How many pixels of the region "x y w h" differ from the shot `before`.
changed() { import -window root "$work/poll.png" && "$pixels" diff "$shots/$1.png" "$work/poll.png" $2; }
opens() { [ "$(changed "$1" "$2")" -gt 2000 ]; }
stays() { [ "$(changed "$1" "$2")" -lt 50 ]; }

xsetroot -solid '#3366cc'
mkdir -p "$(dirname "$store")"
printf '[General]\nSoundMode=2\nSplashScreen=0\nFullscreenMode=0\n' >"$store"
start_program
wait_main_centred
read -r wx wy ww wh <<<"$main_box"
sleep 0.5
corner_area="$wx $wy 150 150"
pointer_area="$((wx + 300)) $((wy + 200)) 150 150"

# The pointer off the unit: the menu opens at the unit's top-left corner.
xdotool mousemove 5 5
sleep 0.3
shot before
press "$main_title" Menu
wait_for 5 "the pop-up menu at the unit's corner" opens before "$corner_area"
shot menu_key
stays before "$pointer_area" || fail "the menu opened away from the unit's corner"
# Its first entry is selected: Enter runs it.
xdotool key Return
wait_for 5 "the about window from Enter in the menu" has_window "$about_title"
shot menu_enter
press "$about_title" Escape
wait_for 5 "the about window to close" window_gone "$about_title"
wait_for 5 "the screen as before" stays before "$corner_area"

# The pointer over the unit: Shift+F10 opens the menu there.
xdotool mousemove $((wx + 300)) $((wy + 200))
sleep 0.3
shot before_pointer
press "$main_title" shift+F10
wait_for 5 "the pop-up menu at the pointer" opens before_pointer "$pointer_area"
shot shift_f10
stays before_pointer "$corner_area" || fail "the menu opened at the corner, not at the pointer"
xdotool key Escape
wait_for 5 "the pop-up menu to close" stays before_pointer "$pointer_area"
! ended || fail "Esc in the pop-up menu ended the program"
press "$main_title" Escape
wait_for 10 "the program to end" ended
program_pid=

# Shift works Time: Shift+F10 gives way, and no menu opens.
printf 'Key3=43\n' >>"$store"
start_program
wait_main_centred
xdotool mousemove $((wx + 300)) $((wy + 200))
sleep 0.5
shot before_assigned
press "$main_title" shift+F10
sleep 1
shot shift_assigned
[ "$("$pixels" diff "$shots/before_assigned.png" "$shots/shift_assigned.png" $pointer_area)" -lt 2000 ] ||
  fail "Shift+F10 opened the menu with Shift assigned to a button"
press "$main_title" Escape
wait_for 10 "the program to end" ended
program_pid=
echo "PASS"
