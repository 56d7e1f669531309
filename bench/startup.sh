#!/usr/bin/env bash
# Whole-program start-up: milliseconds from launching build/Morvik/morvik with a fresh settings
# store until the start window is mapped, under a private X server; and the program's CPU time
# over five idle seconds on the start window afterwards (what it costs while it waits).
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
program="$(cd "$build/Morvik" && pwd)/morvik"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((200 + RANDOM % 50))
Xvfb "$display" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
for run in $(seq "$runs"); do
  export XDG_CONFIG_HOME="$work/config$run"
  start=$(date +%s%N)
  (cd "$(dirname "$program")" && exec "$program") >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name '^About this game\.\.\.$' >/dev/null 2>&1; do
    sleep 0.005
  done
  end=$(date +%s%N)
  echo "run $run: start window after $(((end - start) / 1000000)) ms"
  if [ "$run" -eq "$runs" ]; then
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 5
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    echo "idle on the start window: $((after - before)) clock ticks of CPU in 5 s" \
      "($(getconf CLK_TCK) ticks a second)"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
