#!/usr/bin/env bash
# How long the keys go nowhere after a secondary window hides under weston, natively or through
# Xwayland, in a private Xvfb as tests/e2e/e2e_wayland_test.sh runs it: the manual is opened
# (F4) and closed (Esc), and F1 is pressed the given delays after; the about window opening
# shows that F1 reached the unit. weston.ini has no animations, as in the end-to-end test,
# unless MORVIK_WESTON_ANIMATIONS=1 leaves weston its default ones (a fading close among them).
# Usage: bench/weston_keyboard_gap.sh [build folder] [native|session] ["delays in seconds"]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mode=${2:-session}
delays=${3:-0.1 0.3 0.6 0.9 1.2 1.5 1.8 2.1 2.4}
program="$(cd "$build/Morvik" && pwd)/morvik"
pixels="$(cd "$build/tests/e2e" && pwd)/e2e_pixels"
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
read -r -t 15 n <"$work/display"
export DISPLAY=":$n" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/Halvorne"; chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
printf '[General]\nFullscreenMode=0\nSoundMode=2\nSplashScreen=0\n' >"$XDG_CONFIG_HOME/Halvorne/Morvik50.conf"
# The desktop of the end-to-end tests under weston (the bench runs from the repository's top).
cp tests/e2e/weston_desktop.ini "$work/weston.ini"
[ -n "${MORVIK_WESTON_ANIMATIONS:-}" ] && sed -i '/animation/d' "$work/weston.ini"
socket="morvik-gap-$$"
xw=(); [ "$mode" = session ] && xw=(--xwayland)
weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman --width=1280 --height=800 \
  --socket="$socket" "${xw[@]}" --log="$work/weston.log" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 150); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
if [ "$mode" = session ]; then
  for _ in $(seq 150); do grep -q 'xserver listening on display' "$work/weston.log" && break; sleep 0.1; done
  xwd=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$')
fi
xdotool mousemove 1278 798
sleep 2
if [ "$mode" = session ]; then
  (cd "$(dirname "$program")" && DISPLAY="$xwd" WAYLAND_DISPLAY="$socket" exec "$program") >"$work/program.log" 2>&1 &
else
  (cd "$(dirname "$program")" && unset DISPLAY && WAYLAND_DISPLAY="$socket" exec "$program") >"$work/program.log" 2>&1 &
fi
ppid_=$!; pids+=($ppid_)
sleep 5
navy() { import -window root "$work/s.png"; "$pixels" colour "$work/s.png" 8 41 82 0 0 1280 800; }
for d in $delays; do
  kill -0 $ppid_ 2>/dev/null || { echo "program ended"; break; }
  xdotool key F4; sleep 1.5
  xdotool key Escape; sleep "$d"
  xdotool key F1; sleep 1.2
  c=$(navy)
  if [ "$c" -gt 5000 ]; then r="about opened"; else r="F1 lost"; fi
  echo "$mode: Esc, F1 ${d} s later: $r (load average $(cut -d' ' -f1 /proc/loadavg))"
  if [ "$c" -gt 5000 ]; then sleep 3; xdotool key Escape; fi
  sleep 3
  # An about window left open, or opened late, is closed before the next round.
  c=$(navy); [ "$c" -gt 5000 ] && { xdotool key Escape; sleep 3; }
done
