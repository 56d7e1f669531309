#!/usr/bin/env bash
# End to end, the zoom, on a 1280 x 800 screen where 200 % is the largest step that fits:
#   windowed, Ctrl with =, + and the keypad's + go 125, 150, 200 %: a 1128 x 744 window centred
#   where the unit was, its corners see-through to the eye and to the pointer, a press on the
#   Right button's picture shows the button pressed, and Zoom=200 is stored at once;
#   the next start comes up at 200 %, and F12 there shows the unit 1128 x 744 centred on the
#   screen over the backdrop, with the logo in its corner and the game-menu button at their own
#   size as at 100 %; at twice the pixel density the start window, 840 pixels tall at
#   its size, is shown smaller inside the screen and centred on it, without a window manager and
#   under one (whose frame is known only once the window is on show).
# Usage: e2e_zoom_test.sh <path of the built executable> <path of e2e_pixels>
set -euo pipefail

xvfb_size=1280x800
source "$(dirname "$0")/e2e_lib.sh"
screen_w=1280
screen_h=800

stored() { grep -qx "$1" "$store"; }
# Waits until the main window has the size "w h"; sets main_box.
wait_main_size() {
  local want=$1 deadline=$((SECONDS + 15)) id x y w h
  while :; do
    id=$(visible_window "$main_title" || true)
    if [ -n "$id" ]; then
      read -r x y w h < <(geometry "$id")
      [ "$w $h" = "$want" ] && main_box="$x $y $w $h" && return 0
    fi
    [ $SECONDS -lt $deadline ] || fail "the main window is ${w:-?}x${h:-?}, not $want"
    sleep 0.1
  done
}

xsetroot -solid '#3366cc'
mkdir -p "$(dirname "$store")"
printf '[General]\nFullscreenMode=0\nSoundMode=2\nSplashScreen=0\n' >"$store"

# ===================== first run: zoom in step by step
start_program
wait_main_centred
[ "$main_box" = "358 214 564 372" ] || fail "the unit came up at '$main_box', not at 100 %"
press "$main_title" ctrl+equal
wait_main_size "705 465"
wait_for 5 "Zoom 125 in the store" stored 'Zoom=125'
press "$main_title" ctrl+plus
wait_main_size "846 558"
press "$main_title" ctrl+KP_Add
wait_main_size "1128 744"
[ "$main_box" = "76 28 1128 744" ] || fail "200 % is at '$main_box', not centred where the unit was"
wait_for 5 "Zoom 200 in the store" stored 'Zoom=200'
sleep 0.3
shot zoomed

# The corners outside the outline show the root, and the pointer there reaches the root.
rgb_near zoomed 78 30 51 102 204 || fail "the zoomed unit's top-left corner is not see-through"
rgb_near zoomed 1201 769 51 102 204 || fail "the zoomed unit's bottom-right corner is not see-through"
rgb_near zoomed 640 400 51 102 204 && fail "the zoomed unit's middle shows the root"
xdotool mousemove 78 30
under=$(xdotool getmouselocation --shell | awk -F= '/^WINDOW=/{print $2}')
[ "$under" != "$(visible_window "$main_title")" ] || fail "the see-through corner takes the pointer"

# The Right button's picture (476, 217, 42 x 42 in design pixels) at twice the size.
right_box="$((76 + 2 * 476)) $((28 + 2 * 217)) 84 84"
xdotool mousemove $((76 + 2 * 497)) $((28 + 2 * 238)) mousedown 1
sleep 0.3
shot right_held
xdotool mouseup 1
sleep 0.3
shot right_released
[ "$("$pixels" diff "$shots/zoomed.png" "$shots/right_held.png" $right_box)" -gt 200 ] ||
  fail "a press on the Right button's picture does not show it pressed"
[ "$("$pixels" diff "$shots/zoomed.png" "$shots/right_released.png" $right_box)" -lt 20 ] ||
  fail "the Right button stays pressed after the release"

press "$main_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=

# ===================== second run: the zoom comes back; full screen at the zoom
start_program
wait_main_centred
[ "$main_box" = "76 28 1128 744" ] || fail "the second run came up at '$main_box', not at 200 %"
press "$main_title" F12
wait_for 5 "FullscreenMode 1 in the store" stored 'FullscreenMode=1'
wait_main_size "1280 800"
sleep 0.5
shot full_screen
# The unit inside its outline is the same picture as in the window, and the backdrop is around.
inner="$((76 + 40)) $((28 + 40)) $((1128 - 80)) $((744 - 80))"
changed=$("$pixels" diff "$shots/zoomed.png" "$shots/full_screen.png" $inner)
[ "$changed" -lt 50 ] || fail "full screen at 200 % shows the unit differently ($changed pixels)"
rgb_near full_screen 40 400 51 102 204 && fail "no backdrop beside the unit"
[ "$("$pixels" diff "$shots/zoomed.png" "$shots/full_screen.png" 0 100 70 600)" -gt 1000 ] ||
  fail "the screen beside the unit is not the backdrop"
grep -qx 'Zoom=200' "$store" || fail "full screen changed the stored zoom"
# Only the unit is zoomed: the logo stays in its corner beside it and the game-menu button at the
# top left keeps its 36 x 32 pixels, both as at 100 %.
press "$main_title" ctrl+0
wait_for 5 "Zoom 100 in the store" stored 'Zoom=100'
sleep 0.5
shot full_screen_100
[ "$("$pixels" diff "$shots/full_screen_100.png" "$shots/zoomed.png" 1216 0 64 64)" -gt 1000 ] ||
  fail "no logo in the top-right corner at 100 %"
[ "$("$pixels" diff "$shots/full_screen.png" "$shots/full_screen_100.png" 1216 0 64 64)" -lt 20 ] ||
  fail "the logo at 200 % is not the one in its corner at 100 %"
[ "$("$pixels" diff "$shots/full_screen.png" "$shots/full_screen_100.png" 0 0 76 100)" -lt 20 ] ||
  fail "the game-menu button at 200 % is not its own 36 x 32 at the top left"
press "$main_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=

# ===================== twice the pixel density: the 420-pixel start window still fits 400
printf '[General]\n' >"$store"
export QT_SCALE_FACTOR=2
start_program
unset QT_SCALE_FACTOR
wait_for 15 "the start window" has_window "$splash_title"
sleep 0.5
read -r sx sy sw sh < <(geometry "$(visible_window "$splash_title")")
shot start_window_dense
[ "$sx" -ge 0 ] && [ "$sy" -ge 0 ] && [ $((sx + sw)) -le 1280 ] && [ $((sy + sh)) -le 800 ] ||
  fail "the start window at $sx,$sy ${sw}x${sh} leaves the 1280 x 800 screen"
middle=$((sx + sw / 2))
[ "$middle" -ge 638 ] && [ "$middle" -le 642 ] || fail "the shrunk start window is not centred across ($sx, $sw)"
middle=$((sy + sh / 2))
[ "$middle" -ge 398 ] && [ "$middle" -le 402 ] || fail "the shrunk start window is not centred down ($sy, $sh)"
[ "$sh" -ge 796 ] || fail "the start window is shrunk to ${sh} pixels tall, more than the screen needs"
rgb_near start_window_dense $((sx + 10)) $((sy + sh - 10)) 8 41 82 || fail "no navy bottom band"
press "$splash_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || true
program_pid=

# ===================== the same under a window manager: the frame stays inside the screen too
if command -v openbox >/dev/null; then
  start_window_manager openbox
  printf '[General]\n' >"$store"
  export QT_SCALE_FACTOR=2
  start_program
  unset QT_SCALE_FACTOR
  wait_for 15 "the start window" has_window "$splash_title"
  sleep 1.5
  splash_id=$(visible_window "$splash_title")
  # The client area on the screen (xdotool counts a frame's offset twice) and the frame.
  read -r sx sy sw sh < <(xwininfo -id "$splash_id" | awk -F: '/Absolute upper-left X/{x=$2}
    /Absolute upper-left Y/{y=$2} /Width/{w=$2} /Height/{h=$2} END{print x + 0, y + 0, w + 0, h + 0}')
  read -r fl fr ft fb < <(xprop -id "$splash_id" _NET_FRAME_EXTENTS |
    grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*' | awk -F', ' '{print $1, $2, $3, $4}')
  shot start_window_dense_wm
  [ "$ft" -gt 0 ] || fail "the window manager gave the start window no title bar"
  [ $((sx - fl)) -ge 0 ] && [ $((sy - ft)) -ge 0 ] && [ $((sx + sw + fr)) -le 1280 ] &&
    [ $((sy + sh + fb)) -le 800 ] ||
    fail "the framed start window at $sx,$sy ${sw}x${sh} (frame $fl $fr $ft $fb) leaves the screen"
  [ $((sh + ft + fb)) -ge 796 ] || fail "the framed start window is shrunk more than it must be (${sh})"
  rgb_near start_window_dense_wm $((sx + 10)) $((sy + sh - 10)) 8 41 82 || fail "no navy bottom band under the window manager"
fi
echo "PASS"
