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
compositor_pid=

sway_dir=
# The compositor runs in a process group of its own (mutter with its session bus, sway with its
# Xwayland).
stop_compositor() {
  [ -n "$compositor_pid" ] && kill -- "-$compositor_pid" 2>/dev/null || true
  if [ -n "$sway_dir" ]; then rm -rf "$sway_dir"; fi
}
trap 'stop_compositor; cleanup' EXIT

# As wait_for, for checks that take a screenshot each, which takes a good part of a second.
wait_until() {
  local deadline=$((SECONDS + $1)) what=$2
  shift 2
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for: $what"
    sleep 0.1
  done
}

# The compositor's own desktop (weston_desktop.ini): a plain background, a panel without a clock
# (the picture of the desktop must not change by itself), no animations.
cp "$(dirname "$0")/weston_desktop.ini" "$work/weston.ini"
socket="morvik-e2e-$$"
if [ "$compositor" = mutter ]; then
  # Nested in a window of the private X server as large as its screen, with a session bus of
  # its own; natively without Xwayland.
  x11=(--no-x11)
  [ "$mode" = session ] && x11=()
  MUTTER_DEBUG_DUMMY_MODE_SPECS="${screen_w}x$screen_h" setsid dbus-run-session -- \
    mutter --nested --wayland --wayland-display="$socket" "${x11[@]}" >"$work/mutter.log" 2>&1 &
  compositor_pid=$!
  wait_for 15 "the compositor's socket" test -S "$XDG_RUNTIME_DIR/$socket"
  if [ "$mode" = session ]; then
    # Mutter takes a free X display for Xwayland and says which in its log.
    wait_for 15 "Xwayland's display" grep -q 'Using public X11 display' "$work/mutter.log"
    xwayland_display=$(grep -o 'Using public X11 display :[0-9]*' "$work/mutter.log" |
      grep -o ':[0-9]*$')
    # Its Xwayland takes only clients that hold the key it writes into the runtime folder.
    wait_for 15 "Xwayland's key" compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*"
    xauthority=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -1)
  fi
elif [ "$compositor" = sway ]; then
  # Sway runs as no other user than an ordinary one: as root the test runs it as nobody, with a
  # runtime folder and configuration of that user's own (root still reaches its socket). Its
  # X11 output is a window of the private X server as large as its screen, with the desktop's
  # plain background; it starts Xwayland when its first X client comes, here the command that
  # lets this test's user onto that display and writes down its name.
  sway_dir=$(mktemp -d)
  as_sway=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$sway_dir"
    as_sway=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  chmod 700 "$sway_dir"
  {
    echo "output * resolution ${screen_w}x$screen_h"
    echo "output * bg #336699 solid_color"
    [ "$mode" = session ] &&
      echo "exec sh -c 'xhost +si:localuser:$(id -un) >/dev/null && echo \$DISPLAY >$sway_dir/xdisplay'"
  } >"$sway_dir/config"
  [ "$mode" = session ] || echo "xwayland disable" >>"$sway_dir/config"
  setsid "${as_sway[@]}" env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$sway_dir" \
    XDG_RUNTIME_DIR="$sway_dir" WLR_BACKENDS=x11 WLR_RENDERER=pixman \
    sway --config "$sway_dir/config" >"$work/sway.log" 2>&1 &
  compositor_pid=$!
  # Its socket is the first free wayland-N in its runtime folder; the program is given its path.
  wait_for 15 "the compositor's socket" compgen -G "$sway_dir/wayland-[0-9]"
  socket=$(compgen -G "$sway_dir/wayland-[0-9]" | head -1)
  if [ "$mode" = session ]; then
    wait_for 15 "Xwayland's display" test -s "$sway_dir/xdisplay"
    xwayland_display=$(cat "$sway_dir/xdisplay")
  fi
else
  xwayland=()
  [ "$mode" = session ] && xwayland=(--xwayland)
  setsid weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman \
    --width=$screen_w --height=$screen_h --socket="$socket" "${xwayland[@]}" \
    --log="$work/weston.log" >"$work/weston.out" 2>&1 &
  compositor_pid=$!
  wait_for 15 "the compositor's socket" test -S "$XDG_RUNTIME_DIR/$socket"
  if [ "$mode" = session ]; then
    # Weston takes the first free X display for Xwayland and says which in its log.
    wait_for 15 "Xwayland's display" grep -q 'xserver listening on display' "$work/weston.log"
    xwayland_display=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" |
      grep -o ':[0-9]*$')
  fi
fi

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

start_under_compositor() {
  # Under the leak checker, a full unwind of each allocation: the Wayland platform's graphics
  # driver allocates from modules it loads itself, which only a full unwind names, as the
  # checker's list of system libraries needs.
  [ -n "${LSAN_OPTIONS:-}" ] && export LSAN_OPTIONS="$LSAN_OPTIONS:fast_unwind_on_malloc=0"
  if [ "$mode" = session ]; then
    (cd "$program_dir" && DISPLAY="$xwayland_display" WAYLAND_DISPLAY="$socket" \
      XAUTHORITY="${xauthority:-${XAUTHORITY:-}}" exec "$program") >"$work/program.log" 2>&1 &
  else
    (cd "$program_dir" && unset DISPLAY && WAYLAND_DISPLAY="$socket" exec "$program") \
      >"$work/program.log" 2>&1 &
  fi
  program_pid=$!
}

# Through Xwayland: its X display, and the about window on it.
on_xwayland() { DISPLAY="$xwayland_display" XAUTHORITY="${xauthority:-${XAUTHORITY:-}}" "$@"; }
about_id() { on_xwayland xdotool search --onlyvisible --name '^About the author\.\.\.$' | head -1; }
about_shown() { [ -n "$(about_id)" ]; }

# "x y w h" around everything on the screen that is not the desktop (or a shadow on it).
changed_box() {
  shot "$1"
  "$pixels" unshaded_box "$shots/desktop.png" "$shots/$1.png"
}
changed_size_is() {
  read -r _ _ w h < <(changed_box "$1")
  [ "$w" -eq "$2" ] && [ "$h" -eq "$3" ]
}
unit_windowed() { changed_size_is "$1" $unit_w $unit_h; }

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

if [ "$mode" = session ] && [ "$compositor" != weston ]; then
  # Through Xwayland a secondary window belongs to the unit's window, as its window manager is
  # told; mutter says in its log when it is given a window it does not know. (Weston 10's
  # window manager gives the keyboard back to no window when the about window goes.)
  xdotool key F1
  wait_for 10 "the about window" about_shown
  sleep 0.5
  shot about
  unit_id=$(on_xwayland xdotool search --onlyvisible --name "$main_title" | head -1)
  transient=$(on_xwayland xprop -id "$(about_id)" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$')
  [ "$((transient))" -eq "$((unit_id))" ] ||
    fail "the about window is transient for $transient, not for the unit's window $unit_id"
  ! grep -q 'Invalid WM_TRANSIENT_FOR' "$work/mutter.log" 2>/dev/null ||
    fail "mutter: $(grep -m1 'Invalid WM_TRANSIENT_FOR' "$work/mutter.log")"
  xdotool key Escape
  wait_for 10 "the about window to close" eval '! about_shown'
fi

xdotool key Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
[ ! -s "$work/program.log" ] || fail "the program printed: $(head -3 "$work/program.log")"
echo "PASS"
