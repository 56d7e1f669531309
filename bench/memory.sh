#!/usr/bin/env bash
# Resident memory of the whole program, side by side with the bare Qt window under the same X
# server: in a window and full screen at each zoom step and Fit, on a 1920 x 1080 and a
# 3840 x 2160 screen, each a fresh start read 5 s after its window is on show; then after a
# spell of F12 and zoom steps (full screen or back and a zoom step by turns, three up then three down, one every
# 1.5 s), read
# 5 s after the last, against a fresh start in the state the spell left.
# A step larger than the screen holds starts at the largest that fits, as the program does.
# Usage: bench/memory.sh [build folder] [seconds of F12 and zoom steps] [screen ...]
# MORVIK_BENCH_ZOOMS="100 Fit" reads only those steps.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
storm_seconds=${2:-300}
shift $(($# < 2 ? $# : 2))
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(1920x1080 3840x2160)
source bench/bench_lib.sh

rss_kb() { awk '/^VmRSS/ {print $2}' /proc/"$1"/status; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

# A store of its own for each start: store_for <name> <FullscreenMode> <Zoom>
store_for() {
  local dir="$work/config-$1"
  mkdir -p "$dir/Halvorne"
  printf '[General]\nFullscreenMode=%s\nSoundMode=2\nSplashScreen=0\nZoom=%s\n' "$2" "$3" \
    >"$dir/Halvorne/Morvik50.conf"
  echo "$dir"
}

# Resident memory 5 s after the unit is on show, for a start from `config`.
fresh_rss() {
  start_program "$1"
  local p=$started_pid
  wait_window "$main_title"
  sleep 5
  rss_kb "$p"
  stop "$p"
}

for screen in "${screens[@]}"; do
  export MORVIK_BENCH_SCREEN=$screen
  start_xvfb
  start_bare static
  b=$started_pid
  sleep 3
  bare_kb=$(rss_kb "$b")
  stop "$b"
  echo "== $screen: bare window $(mb "$bare_kb") MB"
  printf '%-10s %16s %16s\n' zoom "windowed, MB" "full screen, MB"
  for zoom in ${MORVIK_BENCH_ZOOMS:-100 125 150 200 250 300 400 Fit}; do
    windowed=$(fresh_rss "$(store_for "w-$screen-$zoom" 0 "$zoom")")
    full=$(fresh_rss "$(store_for "f-$screen-$zoom" 1 "$zoom")")
    printf '%-10s %16s %16s   (bare + %s / + %s)\n' "$zoom" "$(mb "$windowed")" "$(mb "$full")" \
      "$(mb $((windowed - bare_kb)))" "$(mb $((full - bare_kb)))"
  done
  # The spell: full screen at 100 % to start with, then F12 and a zoom step by turns.
  config=$(store_for "storm-$screen" 1 100)
  start_program "$config"
  p=$started_pid
  wait_window "$main_title"
  end=$((SECONDS + storm_seconds))
  step=0
  while [ $SECONDS -lt $end ]; do
    # By turns F12 and a zoom step: three steps up, then three down.
    if [ $((step % 2)) -eq 0 ]; then
      press "$main_title" F12
    elif [ $((step / 6 % 2)) -eq 0 ]; then
      press "$main_title" ctrl+plus
    else
      press "$main_title" ctrl+minus
    fi
    step=$((step + 1))
    sleep 1.5
  done
  sleep 5
  after=$(rss_kb "$p")
  stop "$p"
  # The store now holds the state the spell left it in.
  state=$(grep -E '^(FullscreenMode|Zoom)=' "$config/Halvorne/Morvik50.conf" | tr '\n' ' ')
  fresh=$(fresh_rss "$config")
  printf 'after %s s of F12 and zoom steps (%s steps; %s): %s MB, a fresh start there %s MB (+ %s MB)\n' \
    "$storm_seconds" "$step" "$state" "$(mb "$after")" "$(mb "$fresh")" "$(mb $((after - fresh)))"
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
