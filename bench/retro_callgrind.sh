#!/usr/bin/env bash
# Instructions per frame of the libretro core, in time mode and in a game, counted by callgrind
# on the front end's thread, beside the desktop program's game tick and its painting
# (bench/callgrind.sh) from the same build.
# Usage: bench/retro_callgrind.sh [build folder] [frames]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
frames=${2:-600}
tool="$(cd "$build/bench" && pwd)/retro_frame_cost"
core="$(cd "$build/libretro" && pwd)/morvik_libretro.so"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

per_frame() {
  valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes \
    --callgrind-out-file="$work/$1.%p" "$tool" "$core" "$PWD/data" "$1" "$frames" >"$work/$1.out" 2>/dev/null
  local file
  file=$(ls "$work/$1."*-01)
  awk -v n="$frames" '/^(summary|totals):/ {print int($2 / n); exit}' "$file"
}

time_mode=$(per_frame time)
game=$(per_frame game)
printf '%-48s %12s  (%s)\n' "instructions per core frame, time mode" "$time_mode" "$(cat "$work/time.out")"
printf '%-48s %12s  (%s)\n' "instructions per core frame, a game" "$game" "$(cat "$work/game.out")"
bench/callgrind.sh "$build"
