#!/usr/bin/env bash
# End to end: nothing of the unit shows while the start window waits, under a window manager or
# without one, and Play brings the unit up centred. The screen is read while the start window is
# up: every pixel outside the start window (and its frame) must still be the desktop's colour.
# Run for the full-screen layout (the default) and for the windowed one.
# Usage: e2e_before_play_test.sh <built executable> <e2e_pixels> <window manager|none>
set -euo pipefail

wm=$3
source "$(dirname "$0")/e2e_lib.sh"

desktop_rgb=(51 102 153)
xsetroot -solid '#336699'
start_window_manager "$wm"

# "x y w h" of a window's client area on the screen (xdotool counts a frame's offset twice).
screen_geometry() {
  xwininfo -id "$1" | awk -F: '/Absolute upper-left X/{x=$2} /Absolute upper-left Y/{y=$2}
    /Width/{w=$2} /Height/{h=$2} END{print x + 0, y + 0, w + 0, h + 0}'
}

# "left top right bottom" of a window's frame: the window manager's decoration around it.
frame_extents() {
  local line
  line=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*' ||
    true)
  [ -n "$line" ] || line="0, 0, 0, 0"
  echo "$line" | awk -F', ' '{print $1, $3, $2, $4}'
}

for layout in full_screen windowed; do
  rm -f "$store"
  if [ "$layout" = windowed ]; then
    mkdir -p "$(dirname "$store")"
    printf '[General]\nFullscreenMode=0\n' >"$store"
  fi
  start_program
  wait_for 15 "the start window" has_window "$splash_title"
  splash_id=$(visible_window "$splash_title")
  # The main window's first activation, which puts the start window in front, has come and
  # gone by now; the screen has settled.
  sleep 1
  shot "${layout}_waiting"
  read -r sx sy sw sh < <(screen_geometry "$splash_id")
  read -r fl ft fr fb < <(frame_extents "$splash_id")
  others=$("$pixels" outside "$shots/${layout}_waiting.png" "${desktop_rgb[@]}" \
    $((sx - fl)) $((sy - ft)) $((sw + fl + fr)) $((sh + ft + fb)))
  [ "$others" -eq 0 ] ||
    fail "$layout: $others pixels outside the start window show something while it waits"
  if [ "$wm" != none ]; then
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$splash_id" ] ||
      fail "$layout: the start window is not the active window"
  fi

  # "(no sound)" is the third entry of the focused list; Enter is Play.
  press "$splash_title" Down
  press "$splash_title" Down
  press "$splash_title" Down
  press "$splash_title" Return
  wait_main_centred
  wait_for 5 "the start window to close" bash -c "! xdotool search --onlyvisible --name '$splash_title'"
  sleep 0.5
  shot "${layout}_playing"
  [ "$(ink "${layout}_playing")" -gt 4000 ] || fail "$layout: the unit does not show its segments"
  read -r mx my mw mh <<<"$main_box"
  if [ "$layout" = windowed ]; then
    others=$("$pixels" outside "$shots/${layout}_playing.png" "${desktop_rgb[@]}" $main_box)
    [ "$others" -eq 0 ] || fail "windowed: $others pixels outside the unit are not the desktop"
  else
    [ "$mw" -eq "$screen_w" ] && [ "$mh" -eq "$screen_h" ] ||
      fail "full screen: the main window is ${mw}x${mh}"
  fi
  press "$main_title" Escape
  wait_for 10 "the program to end on Esc" ended
  wait "$program_pid" || fail "the program exited with an error"
  program_pid=
done
echo "PASS"
