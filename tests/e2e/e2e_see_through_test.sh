#!/usr/bin/env bash
# End to end, a unit with nothing opaque on it: the unit's body picture is cut short, so its
# error box comes up and the windowed unit is drawn in the see-through colour alone. The window
# must then show no pixel and take no pointer, and still hold the keyboard once the box is
# answered: F12 brings the full-screen layout back. Under a window manager or without one; no
# key here is given a focus by hand.
# Usage: e2e_see_through_test.sh <built executable> <e2e_pixels> <window manager|none>
set -euo pipefail

wm=$3
source "$(dirname "$0")/e2e_lib.sh"

desktop_rgb=(51 102 153)
xsetroot -solid '#336699'
start_window_manager "$wm"

# The program's own data with the body picture cut short.
cp -r "$program_dir" "$work/damaged"
truncate -s 1000 "$work/damaged/Graphics/Skin/im_background.png"
export MORVIK_DATA_DIR="$work/damaged"

# The error box: a dialog with the program's title.
error_box() {
  local id
  for id in $(xdotool search --onlyvisible --name "$main_title" 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && echo "$id" && return 0
  done
  return 1
}
no_error_box() { ! error_box; }
focus_on_box() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(error_box)" ]; }
focus_on_unit() {
  local id
  id=$(xdotool getwindowfocus 2>/dev/null) && [ -n "$id" ] &&
    xdotool getwindowname "$id" 2>/dev/null | grep -Eq "$main_title" && ! error_box >/dev/null
}

# Answers the error box from the keyboard; the unit then has the keyboard again.
answer_box() {
  wait_for 10 "the error box" error_box
  wait_for 5 "the error box to have the keyboard" focus_on_box
  xdotool key --clearmodifiers Return
  wait_for 5 "the error box to close" no_error_box
  wait_for 5 "the unit to have the keyboard after the error box" focus_on_unit
}

mkdir -p "$(dirname "$store")"
printf '[General]\nSoundMode=2\nSplashScreen=0\nFullscreenMode=1\n' >"$store"
start_program
answer_box
xdotool mousemove 5 5

xdotool key --clearmodifiers F12
answer_box
windowed="$(((screen_w - 564) / 2)) $(((screen_h - 372) / 2)) 564 372"
wait_for 5 "the windowed unit at $windowed" bash -c \
  "[ \"\$(xwininfo -id \$(xdotool search --onlyvisible --name '$main_title' | head -1) |
    awk -F: '/Absolute upper-left X/{x=\$2} /Absolute upper-left Y/{y=\$2} /Width/{w=\$2}
      /Height/{h=\$2} END{print x + 0, y + 0, w + 0, h + 0}')\" = '$windowed' ]"
sleep 0.5
shot see_through
shown=$("$pixels" outside "$shots/see_through.png" "${desktop_rgb[@]}" 0 0 0 0)
[ "$shown" -eq 0 ] || fail "$shown pixels of the screen are not the desktop: the unit shows"
read -r wx wy _ _ <<<"$windowed"
xdotool mousemove $((wx + 282)) $((wy + 186))
sleep 0.2
under=$(xdotool getmouselocation --shell | awk -F= '/^WINDOW=/{print $2}')
root=$(printf '%d' "$(xwininfo -root | awk '/Window id/{print $4}')")
[ "$under" = "$root" ] || fail "the see-through unit's middle takes the pointer (window $under)"

# The unit still has the keyboard: F12 goes back to full screen (and its error box).
xdotool key --clearmodifiers F12
answer_box
xdotool key --clearmodifiers Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
echo "PASS"
