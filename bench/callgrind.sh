#!/usr/bin/env bash
# Instructions per game tick (with sound) and per tick's painting, counted by callgrind on the
# main thread only (the sound device's own thread mixes apart and is not part of a tick). With
# zoom steps after the tick count, the painting is counted again at each of them (the unit in
# its window at that size), with its ratio to the painting at 100 % and per zoomed pixel (divided
# by the square of the zoom), and a second of time mode (two 500 ms ticks, the colon's blink
# painted) at 100 % and at each zoom. "Fit" is the largest size a 3840 x 2160 screen holds,
# "Fit:1920x1080" the largest a screen of that size holds.
# MORVIK_BENCH_FULL_SCREEN=1 counts the same with the unit full screen on that screen.
# Usage: bench/callgrind.sh [build folder] [ticks] [zoom ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ticks=${2:-200}
shift $(($# < 2 ? $# : 2))
tool="$(cd "$build/bench" && pwd)/tick_cost"
full=$([ "${MORVIK_BENCH_FULL_SCREEN:-0}" = 1 ] && echo full || true)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work

per_tick() {
  valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes \
    --callgrind-out-file="$work/$1${2:-}.%p" "$tool" "$1" "$ticks" "${2:-100}" $full >/dev/null 2>&1
  # The main thread's file ends in -01.
  local file
  file=$(ls "$work/$1${2:-}."*-01)
  awk -v n="$ticks" '/^(summary|totals):/ {print int($2 / n); exit}' "$file"
}

game=$(per_tick game)
paint=$(per_tick paint)
watch=$(per_tick watch)
printf '%-40s %12s\n' "instructions per game tick, with sound" "$game"
printf '%-40s %12s\n' "instructions painting a tick" "$paint"
printf '%-40s %12s\n' "instructions per second of time mode" "$((2 * watch))"
for zoom in "$@"; do
  zoomed=$(per_tick paint "$zoom")
  zoomed_watch=$(per_tick watch "$zoom")
  # The zoom itself: a step's percent, or for Fit the screen's height over the unit's (372
  # design pixels), which a screen wider than 3:2 holds it by.
  case $zoom in
    Fit) factor=$(awk 'BEGIN {print 2160 / 372}') ;;
    Fit:*) factor=$(awk -v s="${zoom#Fit:}" 'BEGIN {split(s, d, "x"); print d[2] / 372}') ;;
    *) factor=$(awk -v z="$zoom" 'BEGIN {print z / 100}') ;;
  esac
  printf '%-40s %12s  (%s x the painting at 100 %%; %s per zoomed pixel)\n' \
    "instructions painting a tick at $zoom" "$zoomed" \
    "$(awk -v a="$zoomed" -v b="$paint" 'BEGIN {printf "%.1f", a / b}')" \
    "$(awk -v a="$zoomed" -v f="$factor" 'BEGIN {printf "%d", a / (f * f)}')"
  printf '%-40s %12s\n' "instructions per second of time mode at $zoom" "$((2 * zoomed_watch))"
done
