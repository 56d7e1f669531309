#!/usr/bin/env bash
# Instructions per game tick (with sound) and per tick's painting, counted by callgrind on the
# main thread only (the sound device's own thread mixes apart and is not part of a tick). With
# zoom steps after the tick count, the painting is counted again at each of them (the unit in
# its window at that size), with its ratio to the painting at 100 %.
# Usage: bench/callgrind.sh [build folder] [ticks] [zoom ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ticks=${2:-200}
shift $(($# < 2 ? $# : 2))
tool="$(cd "$build/bench" && pwd)/tick_cost"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work

per_tick() {
  valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes \
    --callgrind-out-file="$work/$1${2:-}.%p" "$tool" "$1" "$ticks" "${2:-100}" >/dev/null 2>&1
  # The main thread's file ends in -01.
  local file
  file=$(ls "$work/$1${2:-}."*-01)
  awk -v n="$ticks" '/^(summary|totals):/ {print int($2 / n); exit}' "$file"
}

game=$(per_tick game)
paint=$(per_tick paint)
printf '%-40s %12s\n' "instructions per game tick, with sound" "$game"
printf '%-40s %12s\n' "instructions painting a tick" "$paint"
for zoom in "$@"; do
  zoomed=$(per_tick paint "$zoom")
  printf '%-40s %12s  (%s x the painting at 100 %%)\n' "instructions painting a tick at $zoom %" \
    "$zoomed" "$(awk -v a="$zoomed" -v b="$paint" 'BEGIN {printf "%.1f", a / b}')"
done
