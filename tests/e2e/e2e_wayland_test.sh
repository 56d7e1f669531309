#!/usr/bin/env bash
# End to end under a Wayland compositor: weston, mutter nested as GNOME's, or sway, inside the
# private X server, drawing its output there (keys reach it through that server, and its output
# is read from there). "native" gives the program only the compositor; "session" gives it
# Xwayland's X display as well, as a Wayland desktop does, with no platform asked for. Either way
# nothing of the unit shows while the start window is up, the windowed unit's outline shows the
# desktop as it was before the program started (a compositor's drop shadow aside) and never the
# see-through colour, F12 covers the whole output, panel included, and F12 again brings back the
# unit at its size with the desktop around it. Under mutter and sway a drag by the unit's body
# moves it; through their Xwayland the about window belongs to the unit's window. Under sway the
# about window opens and closes twice by the unit's keys. The program prints nothing throughout.
# Usage: e2e_wayland_test.sh <built executable> <e2e_pixels> native|session [weston|mutter|sway]
# Exits with 77 (a skip) when the compositor asked for is not installed.
set -euo pipefail

compositor=${4:-weston}
command -v "$compositor" >/dev/null || { echo "SKIP: $compositor is not installed"; exit 77; }

mode=$3
xvfb_size=1280x800
source "$(dirname "$0")/e2e_lib.sh"
screen_w=1280
screen_h=800
unit_w=564
unit_h=372
source "$(dirname "$0")/e2e_compositor.sh"
trap 'stop_compositor; cleanup' EXIT

start_compositor "$compositor" "$mode" $screen_w $screen_h

# The pointer stays in the bottom right corner, out of the way, for every picture.
xdotool mousemove $((screen_w - 2)) $((screen_h - 2))
desktop_drawn() {
  shot desktop
  if [ "$compositor" = mutter ]; then
    # Its default background, a blue gradient, where the X server's screen was black.
    ! rgb_near desktop $((screen_w / 2)) $((screen_h / 2)) 0 0 0
  else
    rgb_near desktop $((screen_w / 2)) $((screen_h / 2)) 51 102 153
  fi
}
wait_until 15 "the compositor's desktop" desktop_drawn
sleep 0.5
shot desktop

# Through Xwayland: its X display, and the about window on it.
on_xwayland() { DISPLAY="$xwayland_display" XAUTHORITY="${xauthority:-${XAUTHORITY:-}}" "$@"; }
about_id() { on_xwayland xdotool search --onlyvisible --name '^About the author\.\.\.$' | head -1; }
about_shown() { [ -n "$(about_id)" ]; }

# The windowed unit: its four corners, outside its rounded outline, show the desktop, and no
# pixel of the see-through colour is anywhere. Says what is wrong, or nothing.
windowed_fault() {
  local name=$1 x y w h corner
  read -r x y w h < <(changed_box "$name")
  for corner in "$x $y" "$((x + w - 4)) $y" "$x $((y + h - 4))" "$((x + w - 4)) $((y + h - 4))"; do
    # shellcheck disable=SC2086
    [ "$("$pixels" unshaded "$shots/desktop.png" "$shots/$name.png" $corner 4 4)" -eq 0 ] || {
      echo "$name: the unit's corner at $corner does not show the desktop"
      return
    }
  done
  [ "$("$pixels" colour "$shots/$name.png" 255 0 255 0 0 $screen_w $screen_h)" -eq 0 ] ||
    echo "$name: the see-through colour shows"
}
# The same, waited for a while: a compositor may show the window's new size a frame or two
# before its new picture, and a slow build (the sanitizers') makes that a good part of a second.
check_windowed() {
  local name=$1 fault deadline=$((SECONDS + 10)) main_box
  until fault=$(windowed_fault "$name") && [ -z "$fault" ]; do
    [ $SECONDS -lt $deadline ] || fail "$fault"
    sleep 0.2
  done
  main_box=$(changed_box "$name")
  [ "$(ink "$name")" -gt 4000 ] || fail "$name: the unit does not show its segments"
}

full_screen_shown() {
  shot full_screen
  # No pixel of the desktop and none of the panel is left, and the output's corners show the
  # full-screen layout, not black around a window.
  [ "$("$pixels" colour "$shots/full_screen.png" 51 102 153 0 0 $screen_w $screen_h)" -eq 0 ] &&
    [ "$("$pixels" diff "$shots/desktop.png" "$shots/full_screen.png" 0 0 $screen_w 32)" -gt \
      $((screen_w * 32 * 9 / 10)) ] &&
    ! rgb_near full_screen 3 $((screen_h - 4)) 0 0 0 &&
    ! rgb_near full_screen $((screen_w - 4)) $((screen_h - 4)) 0 0 0
}

mkdir -p "$(dirname "$store")"
printf '[General]\nFullscreenMode=0\n' >"$store"
start_under_compositor
start_window_up() { read -r _ _ w _ < <(changed_box waiting) && [ "$w" -gt 300 ]; }
wait_until 15 "the start window" start_window_up
# The main window's first activation, which brings the start window up, has come and gone.
sleep 1
read -r _ _ w h < <(changed_box waiting)
# The start window is 460 wide; with its frame (and any shadow) it stays well short of the unit.
[ "$w" -lt $unit_w ] || fail "something beside the start window shows while it waits (${w}x$h)"

# "(no sound)" is the third entry of the focused list; Enter is Play.
xdotool key Down Down Down Return
wait_until 15 "the windowed unit alone" unit_windowed windowed
sleep 0.5
check_windowed windowed
if [ "$mode" = session ]; then
  # Through Xwayland the program places its window itself: centred on the output.
  read -r x y _ _ < <(changed_box windowed)
  [ "$x" -eq $(((screen_w - unit_w) / 2)) ] && [ "$y" -eq $(((screen_h - unit_h) / 2)) ] ||
    fail "the unit is at $x,$y, not centred"
fi

xdotool key F12
wait_until 15 "full screen covering the output" full_screen_shown
xdotool key F12
wait_until 15 "the windowed unit back" unit_windowed windowed_again
sleep 0.5
check_windowed windowed_again

# A drag by the unit's body moves it by the pointer's way, wherever the window system does the
# moving (natively the compositor always does; through Xwayland its window manager). The window
# manager takes the move from the pointer's place when it is handed the drag, which may be the
# first step of it late. (Under weston the pointer of its X11 output does not follow xdotool's
# presses where they are made.)
if [ "$compositor" != weston ]; then
  read -r ux uy _ _ < <(changed_box before_drag)
  step_x=-12
  [ "$ux" -lt $((screen_w / 2 - unit_w / 2)) ] && step_x=12
  xdotool mousemove $((ux + 282)) $((uy + 12)) mousedown 1
  for _ in $(seq 10); do
    xdotool mousemove_relative -- $step_x 8
    sleep 0.05
  done
  xdotool mouseup 1 mousemove $((screen_w - 2)) $((screen_h - 2))
  dragged_by() {
    read -r x y w h < <(changed_box dragged)
    local dx=$((x - ux - 10 * step_x)) dy=$((y - uy - 80))
    [ "$w" -eq $unit_w ] && [ "$h" -eq $unit_h ] && [ "${dx#-}" -le 12 ] && [ "${dy#-}" -le 8 ]
  }
  wait_until 10 "the unit dragged $((10 * step_x)),80 from $ux,$uy" dragged_by
  check_windowed dragged
fi

if [ "$compositor" = sway ]; then
  # A secondary window opens from the unit's keys, closes on its own Esc, and leaves the unit
  # alone on the screen with the keyboard: twice over, the second time opened by the keys the
  # unit got back. (Through Xwayland sway puts a dragged unit back in the middle of the output
  # when the about window opens: where the unit stands is not looked at here.)
  for round in 1 2; do
    shot "before_about_$round"
    about_on_show() {
      shot "about_$round"
      [ "$("$pixels" diff "$shots/before_about_$round.png" "$shots/about_$round.png" 0 0 \
        $screen_w $screen_h)" -gt 20000 ] && { [ "$mode" = native ] || about_shown; }
    }
    xdotool key F1
    wait_until 10 "the about window ($round)" about_on_show
    xdotool key Escape
    wait_until 10 "the about window to close ($round)" unit_windowed "after_about_$round"
  done
  check_windowed "after_about_2"
fi

if [ "$mode" = session ]; then
  # Through Xwayland a secondary window belongs to the unit's window, as its window manager is
  # told; mutter says in its log when it is given a window it does not know. The about window
  # takes the keyboard (Esc closes it), and the unit has it again after: weston's window
  # manager gives it back a second or so after the window goes, and ignores a program's asking.
  for round in 1 2; do
    xdotool key F1
    wait_for 10 "the about window (round $round)" about_shown
    sleep 0.5
    shot about
    unit_id=$(on_xwayland xdotool search --onlyvisible --name "$main_title" | head -1)
    transient=$(on_xwayland xprop -id "$(about_id)" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$')
    [ "$((transient))" -eq "$((unit_id))" ] ||
      fail "the about window is transient for $transient, not for the unit's window $unit_id"
    ! grep -q 'Invalid WM_TRANSIENT_FOR' "$work/mutter.log" 2>/dev/null ||
      fail "mutter: $(grep -m1 'Invalid WM_TRANSIENT_FOR' "$work/mutter.log")"
    xdotool key Escape
    wait_for 10 "the about window to close on Esc (round $round)" eval '! about_shown'
    sleep 2
  done
fi

xdotool key Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
[ ! -s "$work/program.log" ] || fail "the program printed: $(head -3 "$work/program.log")"
echo "PASS"
