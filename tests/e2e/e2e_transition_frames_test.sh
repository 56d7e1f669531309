#!/usr/bin/env bash
# Frame by frame, what a Wayland compositor nested in the private X server shows while the
# program starts and while F12 takes the unit to full screen and back (frame_capture counts the
# frames that are neither the picture before nor the one settled after). No frame may show a
# window black where it is to show its picture: before its first paint, or grown before its
# picture at the new size has come. Natively, or through the compositor's Xwayland ("session").
# The other wrong frames are printed, not failed on: a compositor's own animations and title-bar
# changes, and through Xwayland the frame a compositor shows the window's new place and size
# with its previous picture (mutter and kwin do that to every X window that resizes itself).
# Usage: e2e_transition_frames_test.sh <built executable> <e2e_pixels> <frame_capture>
#          native|session [weston|mutter|kwin|sway] [count]
# With "count" it prints every wrong frame and fails on none of them (bench/transition_frames.sh).
set -euo pipefail

capture=$3
mode=$4
compositor=${5:-weston}
report=${6:-}
xvfb_size=1280x800
source "$(dirname "$0")/e2e_lib.sh"
screen_w=1280
screen_h=800
unit_w=564
unit_h=372
source "$(dirname "$0")/e2e_compositor.sh"
capture_pid=
trap '[ -n "$capture_pid" ] && kill "$capture_pid" 2>/dev/null; stop_compositor; cleanup' EXIT

now_ms() { date +%s%3N; }

start_compositor "$compositor" "$mode" $screen_w $screen_h
xdotool mousemove $((screen_w - 2)) $((screen_h - 2))
# The desktop has settled once two screenshots a second apart are the same.
desktop_settled() {
  shot desktop_a
  sleep 1
  shot desktop
  [ "$("$pixels" diff "$shots/desktop_a.png" "$shots/desktop.png" 0 0 $screen_w $screen_h)" -eq 0 ] &&
    [ "$("$pixels" colour "$shots/desktop.png" 0 0 0 0 0 $screen_w $screen_h)" -lt \
      $((screen_w * screen_h)) -o "$compositor" = kwin ]
}
wait_until 20 "the compositor's desktop" desktop_settled

rm -rf "$shots/frames"
"$capture" record "$shots/frames" >"$work/capture.log" 2>&1 &
capture_pid=$!
wait_for 10 "the frame capture" test -e "$shots/frames/ready"

full_screen_shown() {
  shot full_screen
  [ "$("$pixels" diff "$shots/desktop.png" "$shots/full_screen.png" 0 0 $screen_w 32)" -gt \
    $((screen_w * 32 * 9 / 10)) ]
}

# More black pixels than this, where neither picture has them, are a window shown black (a
# start window has some 190,000, a full screen a million); a few are a segment in a compositor's
# frame of the old picture at the new place.
black_most=10000
# Counts the wrong frames from a moment to now, once the picture has settled.
count_from() {
  local step=$1 from=$2 result black
  sleep 1.5
  kill -0 "$capture_pid" 2>/dev/null || fail "the frame capture ended: $(cat "$work/capture.log")"
  result=$("$capture" count "$shots/frames" "$from" "$(now_ms)")
  echo "$compositor $mode, $step: ${result%%$'\n'*}"
  [ -n "$report" ] && { printf '%s\n' "$result" | tail -n +2; return; }
  black=$(printf '%s\n' "$result" | tail -n +2 | awk -v most=$black_most '$7 > most' | head -1)
  [ -z "$black" ] || fail "$step: a frame shows the window black: $black"
}

mkdir -p "$(dirname "$store")"
printf '[General]\nFullscreenMode=0\n' >"$store"
sleep 0.5
t=$(now_ms)
start_under_compositor
start_window_up() { read -r _ _ w _ < <(changed_box waiting) && [ "$w" -gt 300 ]; }
wait_until 15 "the start window" start_window_up
count_from "the start window" "$t"

# "(no sound)" is the third entry of the focused list; Enter is Play.
xdotool key Down Down Down Return
wait_until 15 "the windowed unit alone" unit_windowed windowed
# Past the start delay, whose all-lit picture gives way to the time.
unit_settled() {
  shot settled_a
  sleep 1
  shot settled
  [ "$("$pixels" diff "$shots/settled_a.png" "$shots/settled.png" 0 0 $screen_w $screen_h)" -eq 0 ]
}
wait_until 20 "the unit's picture to settle" unit_settled
t=$(now_ms)
xdotool key F12
wait_until 15 "full screen covering the output" full_screen_shown
count_from "F12 to full screen" "$t"
t=$(now_ms)
xdotool key F12
wait_until 15 "the windowed unit back" unit_windowed windowed_again
count_from "F12 back to the window" "$t"

xdotool key Escape
wait_for 10 "the program to end on Esc" ended
program_pid=
[ -n "$report" ] && cp "$work/program.log" "$shots/" 2>/dev/null
echo "PASS"
