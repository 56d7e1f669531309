#!/usr/bin/env bash
# CPU time of the whole program in time mode (no sound), where only the colon blinks twice a
# second, against the blinking bare Qt window over the same seconds, every thread that ran in
# them counted.
# Usage: bench/idle_cpu.sh [build folder] [seconds] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-30}
runs=${3:-3}
source bench/bench_lib.sh
start_xvfb

readings=()
for run in $(seq "$runs"); do
  config=$(write_store "cpu-$run" 2 0)
  start_program "$config"
  p=$started_pid
  wait_window "$main_title"
  press "$main_title" 3
  start_bare blink
  b=$started_pid
  sleep 2
  readings+=("$(thread_totals "$seconds" "$p" "$b" | awk '{c[NR] = $2} END {printf "%.2f %.2f\n", c[1] / 1e6, c[2] / 1e6}')")
  stop "$p"
  stop "$b"
done
pm=$(printf '%s\n' "${readings[@]}" | awk '{print $1}' | median)
bm=$(printf '%s\n' "${readings[@]}" | awk '{print $2}' | median)
printf 'CPU in time mode over %ss (median of %s): program %s ms, bare window (blink) %s ms, ratio %s\n' \
  "$seconds" "$runs" "$pm" "$bm" "$(ratio "$pm" "$bm")"
