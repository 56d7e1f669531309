#!/usr/bin/env bash
# Start-up, side by side with the bare Qt window, launched alternately under the same X server:
# milliseconds from the launch to the first mapped window, resident memory 5 s after it, and
# the shared libraries mapped. The program starts on a fresh settings store (its start window
# waits for Play); the time to that start window is shown too. MORVIK_BENCH_WINDOWED=1 starts it
# with the windowed layout stored instead of the default full screen (the start window still comes
# first); MORVIK_BENCH_UNIT_FIRST=1 stores the windowed layout and no start window, so that the
# unit's window is the first one mapped. MORVIK_BENCH_BEFORE=<build folder> launches that build's
# program too in each run, before this one's, on a store of its own written the same, and adds
# its figures and the median of each run's ratio of the two.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
source bench/bench_lib.sh
probe="$(cd "$build/bench" && pwd)/launch_to_map"
start_xvfb

field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p"; }
before=
[[ -n ${MORVIK_BENCH_BEFORE:-} ]] && before="$(cd "$MORVIK_BENCH_BEFORE/Morvik" && pwd)/morvik"
title=(--title "$splash_title")
[[ ${MORVIK_BENCH_UNIT_FIRST:-0} == 1 ]] && title=()
# A fresh settings store for one launch, in the layout asked for.
fresh_store() {
  export XDG_CONFIG_HOME="$work/config-start-$1"
  mkdir -p "$XDG_CONFIG_HOME/Halvorne"
  if [[ ${MORVIK_BENCH_UNIT_FIRST:-0} == 1 ]]; then
    printf '[General]\nFullscreenMode=0\nSplashScreen=0\n' >"$XDG_CONFIG_HOME/Halvorne/Morvik50.conf"
  elif [[ ${MORVIK_BENCH_WINDOWED:-0} == 1 ]]; then
    printf '[General]\nFullscreenMode=0\n' >"$XDG_CONFIG_HOME/Halvorne/Morvik50.conf"
  fi
}
program_runs=()
before_runs=()
bare_runs=()
for run in $(seq "$runs"); do
  if [[ -n $before ]]; then
    fresh_store "before-$run"
    before_runs+=("$(cd "$(dirname "$before")" && "$probe" "${title[@]}" --settle 5 -- "$before")")
  fi
  fresh_store "$run"
  program_runs+=("$(cd "$(dirname "$program")" && "$probe" "${title[@]}" --settle 5 -- "$program")")
  bare_runs+=("$("$probe" --settle 5 -- "$bare" static)")
done
row() {
  local name=$1 key=$2
  local p b
  p=$(printf '%s\n' "${program_runs[@]}" | field "$key" | median)
  b=$(printf '%s\n' "${bare_runs[@]}" | field "$key" | median)
  printf '%-36s %10s %12s %8s\n' "$name" "$p" "$b" "$(ratio "$p" "$b")"
}
printf '%-36s %10s %12s %8s\n' "start-up (median of $runs)" program "bare window" ratio
row "launch to first mapped window, ms" first_map_ms
# Each run launches the program and then the bare window. The median of the runs' own ratios
# leaves out the machine's slower and faster spells, which a ratio of two medians mixes in.
pair=$(paste -d' ' <(printf '%s\n' "${program_runs[@]}" | field first_map_ms) \
  <(printf '%s\n' "${bare_runs[@]}" | field first_map_ms) | awk '{printf "%.4f\n", $1 / $2}' |
  median)
printf '%-36s %10s %12s %8.2f\n' "  the same, median of each run's ratio" "" "" "$pair"
if [[ ${MORVIK_BENCH_UNIT_FIRST:-0} != 1 ]]; then
  p=$(printf '%s\n' "${program_runs[@]}" | field title_map_ms | median)
  printf '%-36s %10s\n' "launch to the start window, ms" "$p"
fi
row "resident memory 5 s after, kB" rss_kb
row "shared libraries mapped" libraries
p=$(printf '%s\n' "${program_runs[@]}" | field rss_kb | median)
b=$(printf '%s\n' "${bare_runs[@]}" | field rss_kb | median)
printf '%-36s %10s\n' "resident memory above the bare, MB" "$(awk -v a="$p" -v b="$b" 'BEGIN {printf "%.1f", (a - b) / 1024}')"
if [[ -n $before ]]; then
  # The median of each run's own ratio: a / b over the runs of two lists of first_map_ms.
  paired() {
    paste -d' ' <(printf '%s\n' "${!1}" | field first_map_ms) <(printf '%s\n' "${!2}" | field first_map_ms) |
      awk '{printf "%.4f\n", $1 / $2}' | median
  }
  p=$(printf '%s\n' "${before_runs[@]}" | field first_map_ms | median)
  printf '%-36s %10s\n' "the build before: first mapped, ms" "$p"
  printf '%-36s %10.2f\n' "  its median of each run's ratio" "$(paired 'before_runs[@]' 'bare_runs[@]')"
  printf '%-36s %10.3f\n' "  this build / it, each run's ratio" "$(paired 'program_runs[@]' 'before_runs[@]')"
  p=$(printf '%s\n' "${before_runs[@]}" | field rss_kb | median)
  printf '%-36s %10s\n' "  its resident memory 5 s after, kB" "$p"
  p=$(printf '%s\n' "${before_runs[@]}" | field libraries | median)
  printf '%-36s %10s\n' "  its shared libraries mapped" "$p"
fi
