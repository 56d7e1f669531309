#!/usr/bin/env bash
# End to end, the commands: with the start window switched off, the unit comes up full screen;
# F12 makes it a centred window shaped like the unit (its corners see-through to the pointer
# too) and back, each stored as FullscreenMode at once; a right-click
# opens the pop-up menu; F1 shows the about window and F4 the manual, Esc closing each; Esc on
# the unit ends the program.
# Usage: e2e_menus_test.sh <path of the built executable> <path of e2e_pixels>
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"

about_title='^About the author\.\.\.$'
manual_title='^Manual$'

stored() { grep -qx "$1" "$store"; }
window_gone() { ! has_window "$1"; }

# A root colour of its own, so that what shows through the windowed unit's corners is known.
xsetroot -solid '#3366cc'

mkdir -p "$(dirname "$store")"
printf '[General]\nSoundMode=2\nSplashScreen=0\n' >"$store"
start_program

full="0 0 $screen_w $screen_h"
windowed="$(((screen_w - 564) / 2)) $(((screen_h - 372) / 2)) 564 372"
wait_main_at "$full"
press "$main_title" F12
wait_main_at "$windowed"
wait_for 5 "FullscreenMode 0 in the store" stored 'FullscreenMode=0'
sleep 0.3
shot windowed
# The corner outside the body's outline is see-through: it shows the root and the pointer
# there reaches the root window, not the unit.
read -r wx wy _ _ <<<"$main_box"
rgb_near windowed $((wx + 1)) $((wy + 1)) 51 102 204 || fail "the windowed unit's corner is not see-through"
rgb_near windowed $((wx + 282)) $((wy + 186)) 51 102 204 && fail "the unit's middle shows the root"
xdotool mousemove $((wx + 1)) $((wy + 1))
under=$(xdotool getmouselocation --shell | awk -F= '/^WINDOW=/{print $2}')
[ "$under" != "$(visible_window "$main_title")" ] || fail "the see-through corner takes the pointer"
press "$main_title" F12
wait_main_at "$full"
wait_for 5 "FullscreenMode 1 in the store" stored 'FullscreenMode=1'
sleep 0.3
shot fullscreen

# A right-click on the backdrop, below the unit: the menu opens over a part of the screen that
# nothing else changes.
menu_area="40 300 400 468"
shot before_menu
xdotool mousemove 60 700 click 3
wait_for 5 "the pop-up menu" bash -c \
  "import -window root '$work/poll.png' && [ \$('$pixels' diff '$shots/before_menu.png' '$work/poll.png' $menu_area) -gt 2000 ]"
shot popup_menu
xdotool key Escape
wait_for 5 "the pop-up menu to close" bash -c \
  "import -window root '$work/poll.png' && [ \$('$pixels' diff '$shots/before_menu.png' '$work/poll.png' $menu_area) -lt 50 ]"
! ended || fail "Esc in the pop-up menu ended the program"

press "$main_title" F1
wait_for 5 "the about window" has_window "$about_title"
sleep 0.3
shot about
press "$about_title" Escape
wait_for 5 "the about window to close" window_gone "$about_title"

press "$main_title" F4
wait_for 5 "the manual" has_window "$manual_title"
sleep 0.3
shot manual
press "$manual_title" Escape
wait_for 5 "the manual to close" window_gone "$manual_title"

press "$main_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
stored 'FullscreenMode=1' || fail "FullscreenMode changed after the toggles"
echo "PASS"
