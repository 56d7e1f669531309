#!/usr/bin/env bash
# End to end, under a window manager that gives every titled window a minimise button: the start
# window and the about window, minimised, come back at once, as neither has such a button of
# its own. The start window is all there is of the program before Play; minimised, nothing would
# be left to bring it back.
# Usage: e2e_minimise_test.sh <built executable> <e2e_pixels> <window manager>
set -euo pipefail

wm=$3
source "$(dirname "$0")/e2e_lib.sh"

start_window_manager "$wm"

about_title='^About the author\.\.\.$'

shown_normal() {
  local id
  id=$(visible_window "$1") && [ -n "$id" ] &&
    ! xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN
}

# Minimises the window as its title-bar button does; it must be back on show.
minimise_and_see_it_back() {
  local id
  id=$(visible_window "$1")
  xdotool windowminimize "$id"
  wait_for 5 "the window '$1' to be back after minimising" shown_normal "$1"
  sleep 0.5
  shown_normal "$1" || fail "the window '$1' went out of sight again"
}

start_program
wait_for 15 "the start window" has_window "$splash_title"
sleep 0.5
minimise_and_see_it_back "$splash_title"
shot start_back

# "(no sound)" is the third entry of the focused list; Enter is Play.
press "$splash_title" Down
press "$splash_title" Down
press "$splash_title" Down
press "$splash_title" Return
wait_main_centred
press "$main_title" F1
wait_for 5 "the about window" has_window "$about_title"
minimise_and_see_it_back "$about_title"
press "$about_title" Escape
wait_for 5 "the about window to close" bash -c "! xdotool search --onlyvisible --name '$about_title'"

press "$main_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
echo "PASS"
