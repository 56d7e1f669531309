#!/usr/bin/env bash
# Resident memory of the program on a skin whose sizes no screen can show (GameWidth,
# GameHeight, ManualWidth and ManualHeight of 99999999), windowed and at the largest zoom, with
# the manual open, side by side with the bare Qt window and with the program on its own skin,
# under one X server of the given size.
# Usage: bench/skin_sizes.sh [build folder] [screen, default 1024x768]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
screen=${2:-1024x768}
source bench/bench_lib.sh
# The private server at the size asked for.
start_xvfb
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
Xvfb "$DISPLAY" -screen 0 "${screen}x24" -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
peak_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }

# A copy of the runnable folder whose Config.ini has the given sizes.
skin_copy() {
  local dir="$work/skin-$1"
  mkdir -p "$dir"
  cp -r "$(dirname "$program")"/. "$dir"
  [ -n "${2:-}" ] && sed -i -e "s/^GameWidth=.*/GameWidth=$2/" -e "s/^GameHeight=.*/GameHeight=$2/" \
    -e "s/^ManualWidth=.*/ManualWidth=$3/" -e "s/^ManualHeight=.*/ManualHeight=$3/" "$dir/Config.ini"
  echo "$dir/morvik"
}

measure() {
  local name=$1 executable=$2 config
  config=$(write_store "$name" 2 0)
  (cd "$(dirname "$executable")" && exec env XDG_CONFIG_HOME="$config" "$executable") \
    >"$work/$name.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  wait_window "$main_title"
  sleep 2
  # The largest zoom step (Ctrl and + until it no longer grows), then the manual (F4).
  for _ in 1 2 3 4 5 6; do press "$main_title" ctrl+plus; sleep 0.3; done
  press "$main_title" F4
  sleep 3
  local window
  window=$(xdotool search --onlyvisible --name "^$(sed 's/[.()]/\\&/g' <<<"$main_title")\$" | head -1)
  printf '%-28s %10s %10s  %s\n' "$name" "$(rss_kb "$pid")" "$(peak_kb "$pid")" \
    "$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')"
  stop "$pid"
}

echo "screen $screen, load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-28s %10s %10s  %s\n' "" "RSS kB" "peak kB" "unit window"
start_bare static
bare_pid=$started_pid
sleep 3
printf '%-28s %10s %10s\n' "bare window" "$(rss_kb "$bare_pid")" "$(peak_kb "$bare_pid")"
stop "$bare_pid"
measure "own skin" "$(skin_copy own)"
measure "sizes of 99999999" "$(skin_copy huge 99999999 99999999)"
