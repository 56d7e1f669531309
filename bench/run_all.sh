#!/usr/bin/env bash
# Every whole-program figure, each measured side by side with the bare Qt window where one
# applies, as the README's performance table gives them.
# Usage: bench/run_all.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
echo "== wake-ups (bench/wakeups.sh)"
bench/wakeups.sh "$build" 10 3 shm
echo "== CPU in time mode (bench/idle_cpu.sh)"
bench/idle_cpu.sh "$build" 30 3
echo "== start-up (bench/startup.sh)"
bench/startup.sh "$build" 7
echo "== instructions (bench/callgrind.sh)"
bench/callgrind.sh "$build" 200 125 150 200 250 300 400 Fit
echo "== resident memory (bench/memory.sh)"
bench/memory.sh "$build" 300
echo "== sound (build/bench/sound_bench)"
"$build/bench/sound_bench" --benchmark_filter='PlayToFirstSound|ThousandPlays' 2>/dev/null |
  grep '^BM_'
