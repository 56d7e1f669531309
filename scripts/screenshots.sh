#!/usr/bin/env bash
# Takes the README's pictures and the screenshots of every window in docs/ from the built
# program, run as a user runs it: a private X server with a window manager (openbox, when
# installed) and a fresh settings store, driven with xdotool.
#   docs/start_window.png, docs/fullscreen.png, docs/windowed.png
#   docs/screens/: in_play, game_menu, popup_menu, about, manual_1, manual_2, key_settings
# Usage: scripts/screenshots.sh [build folder]   (MORVIK_SHOTS_DISPLAY=:N picks the display)
# Look at every picture before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program="$(cd "$build/Morvik" && pwd)/morvik"
docs=$PWD/docs
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
display=${MORVIK_SHOTS_DISPLAY:-:$((200 + RANDOM % 50))}
Xvfb "$display" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=$display XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xsetroot -solid '#4a5d73'
if command -v openbox >/dev/null; then
  # Windows mapped while openbox still starts up are never managed: wait for its --startup.
  HOME=$work openbox --startup "touch $work/wm.ready" >/dev/null 2>&1 &
  for _ in $(seq 100); do [ -e "$work/wm.ready" ] && break; sleep 0.1; done
fi

window_of() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.1
  done
  echo "no window '$1'" >&2
  return 1
}
gone() { for _ in $(seq 100); do window_of_now "$1" || return 0; sleep 0.1; done; }
window_of_now() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
# The window with its frame, as "WxH+X+Y".
framed() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" | awk -F: '/Absolute upper-left X/{x=$2}
    /Absolute upper-left Y/{y=$2} /Width/{w=$2} /Height/{h=$2} END{print x+0, y+0, w+0, h+0}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
    grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*' | tr -d ',' || echo 0 0 0 0)
  echo "$((w + ${l:-0} + ${r:-0}))x$((h + ${t:-0} + ${b:-0}))+$((x - ${l:-0}))+$((y - ${t:-0}))"
}
shot() { sleep 0.6; import -window root "$work/screen.png"; convert "$work/screen.png" "$@"; }
key() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  shift
  xdotool key --clearmodifiers "$@"
}

main='^Morvik \(Dravo, Quenta\) Simulator $'
(cd "$(dirname "$program")" && exec "$program") >/dev/null 2>&1 &
program_pid=$!

splash=$(window_of '^About this game\.\.\.$')
shot -crop "$(framed "$splash")" +repage "$docs/start_window.png"
key "$splash" Down Down Down Return
gone '^About this game\.\.\.$'
unit=$(window_of "$main")
shot -resize 640x480 "$docs/fullscreen.png"

key "$unit" F12
sleep 1
unit=$(window_of "$main")
shot -crop 600x400+212+184 +repage "$docs/windowed.png"
key "$unit" F12
sleep 1
unit=$(window_of "$main")

# The game menu at the top left of the full-screen layout, unfolded and folded again.
xdotool mousemove 18 16 click 1
shot -crop 256x448+0+0 +repage "$docs/screens/game_menu.png"
xdotool mousemove 18 16 click 1
xdotool mousemove 60 700 click 3
shot -crop 420x330+50+380 +repage "$docs/screens/popup_menu.png"
xdotool key Escape
sleep 0.3

key "$unit" F1
about=$(window_of '^About the author\.\.\.$')
shot -crop "$(framed "$about")" +repage "$docs/screens/about.png"
key "$about" Escape
gone '^About the author\.\.\.$'

key "$unit" F4
manual=$(window_of '^Manual$')
shot -crop "$(framed "$manual")" +repage "$docs/screens/manual_1.png"
key "$manual" Right
shot -crop "$(framed "$manual")" +repage "$docs/screens/manual_2.png"
key "$manual" Left Escape
gone '^Manual$'

# Key settings, from the pop-up menu: the sixth command.
xdotool mousemove 60 700 click 3
sleep 0.5
xdotool key Down Down Down Down Down Down Return
keys=$(window_of '^Key settings$')
shot -crop "$(framed "$keys")" +repage "$docs/screens/key_settings.png"
key "$keys" Escape
gone '^Key settings$'

# A game of Game A under way: the hero walks in towards the gate. From the lit unit the first
# press shows the time, the second makes Game A ready.
key "$unit" 1
sleep 0.3
key "$unit" 1
sleep 4.2
for _ in 1 2 3; do
  key "$unit" Right
  sleep 0.25
done
shot -crop 564x372+230+198 +repage "$docs/screens/in_play.png"
key "$unit" Escape
wait "$program_pid"
echo "written: docs/start_window.png docs/fullscreen.png docs/windowed.png docs/screens/*.png"
