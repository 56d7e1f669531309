#!/usr/bin/env bash
# End to end, two screens: one X screen split into a 1024 x 768 monitor and an 800 x 600 one
# beside it (Qt takes each monitor as a screen). The windowed unit starts centred on the first;
# dragged onto the second, F12 makes it full screen over exactly the second screen, and F12 again
# makes it a window centred on the second screen.
# Usage: e2e_screens_test.sh <path of the built executable> <path of e2e_pixels>
set -euo pipefail

xvfb_size=1824x768
source "$(dirname "$0")/e2e_lib.sh"

# The whole X screen is a monitor of its own until its output is given to the first monitor.
xrandr --setmonitor FIRST 1024/270x768/203+0+0 screen >/dev/null
xrandr --setmonitor SECOND 800/211x600/159+1024+0 none >/dev/null
xrandr --output screen --primary
[ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ] ||
  fail "the X screen is not split in two: $(xrandr --listmonitors)"

mkdir -p "$(dirname "$store")"
printf '[General]\nFullscreenMode=0\nSoundMode=2\nSplashScreen=0\n' >"$store"
start_program
wait_main_at "230 198 564 372"

# Dragged by its body (beside the left button) 900 pixels to the right, in small steps.
x=$((230 + 20))
y=$((198 + 186))
xdotool mousemove "$x" "$y" mousedown 1
for step in $(seq 1 18); do
  xdotool mousemove $((x + step * 50)) "$y"
  sleep 0.05
done
xdotool mouseup 1
wait_main_at "1130 198 564 372"

press "$main_title" F12
wait_main_at "1024 0 800 600"
sleep 0.5
shot second_full_screen
grep -qx 'FullscreenMode=1' "$store" || fail "F12 did not store the full-screen layout"
# The first screen shows none of it: the root there is the server's own black.
[ "$("$pixels" colour "$shots/second_full_screen.png" 0 0 0 0 0 1024 768)" -eq $((1024 * 768)) ] ||
  fail "the full-screen unit reaches onto the first screen"

press "$main_title" F12
wait_main_at "$((1024 + (800 - 564) / 2)) $(((600 - 372) / 2)) 564 372"
shot second_windowed
grep -qx 'FullscreenMode=0' "$store" || fail "F12 did not store the windowed layout"

press "$main_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
echo "PASS"
