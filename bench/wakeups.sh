#!/usr/bin/env bash
# Wake-ups per second of the whole program (voluntary context switches of every thread), in each
# state where the unit waits or plays, measured side by side with the bare Qt window in the same
# seconds: the blinking one beside time mode and the game, the static one elsewhere. Time mode
# is also measured with an idle gamepad connected: a FIFO named in MORVIK_PAD_DEVICES, held open
# by a writer that sends nothing (the program reads it as it reads an event device). With
# `shm` as the third argument, time mode is also measured with X11 shared-memory painting
# forced on (MORVIK_X11_SHM=1) and off (QT_XCB_NO_MITSHM=1), for program and bare window.
# Usage: bench/wakeups.sh [build folder] [seconds per reading] [runs] [shm]
# MORVIK_BENCH_ONLY=<regex> measures only the states whose label matches.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
runs=${3:-3}
both_ways=${4:-}
source bench/bench_lib.sh
start_xvfb

# measure_pair <program pid> <bare pid>: wake-ups/s of both over the same `seconds`.
measure_pair() {
  thread_totals "$seconds" "$1" "$2" | awk -v s="$seconds" '{w[NR] = $1} END {printf "%.2f %.2f\n", w[1] / s, w[2] / s}'
}

# scenario <label> <SoundMode> <SplashScreen> <keys> <bare variant> [program env...]
scenario() {
  local label=$1 sound=$2 splash=$3 keys=$4 variant=$5
  shift 5
  [[ -z ${MORVIK_BENCH_ONLY:-} || $label =~ $MORVIK_BENCH_ONLY ]] || return 0
  local program_env=("$@") bare_env=()
  for e in "$@"; do [[ $e == QT_* ]] && bare_env+=("$e"); done
  local readings=()
  for run in $(seq "$runs"); do
    local config pad= writer=
    config=$(write_store "$label-$run" "$sound" "$splash")
    for e in "$@"; do
      if [[ $e == MORVIK_PAD_DEVICES=* ]]; then
        pad=${e#MORVIK_PAD_DEVICES=}
        rm -f "$pad"
        mkfifo "$pad"
        # Opening the writing end waits for the program to open the reading end.
        sleep 100000 >"$pad" &
        writer=$!
        pids+=("$writer")
      fi
    done
    start_program "$config" "${program_env[@]}"
    local p=$started_pid
    if [ "$splash" = 1 ]; then wait_window "$splash_title"; else wait_window "$main_title"; fi
    for k in $keys; do
      press "$main_title" "$k"
      sleep 0.3
    done
    start_bare "$variant" "${bare_env[@]}"
    local b=$started_pid
    # A game starts 3.45 s after Game A; every state settles before the reading.
    sleep 4
    readings+=("$(measure_pair "$p" "$b")")
    if [ -n "$pad" ] && ! ls -l /proc/"$p"/fd | grep -qF "$pad"; then
      echo "$label: the program did not open the pad $pad" >&2
      exit 1
    fi
    stop "$p"
    stop "$b"
    [ -z "$writer" ] || stop "$writer"
  done
  local pm bm
  pm=$(printf '%s\n' "${readings[@]}" | awk '{print $1}' | median)
  bm=$(printf '%s\n' "${readings[@]}" | awk '{print $2}' | median)
  printf '%-34s %10s %12s %8s\n' "$label" "$pm" "$bm ($variant)" "$(ratio "$pm" "$bm")"
}

printf '%-34s %10s %12s %8s\n' "wake-ups/s (median of $runs x ${seconds}s)" program "bare window" ratio
scenario "time mode, no sound" 2 0 "3" blink
scenario "time mode, sound output" 0 0 "3" blink
scenario "time mode, an idle pad connected" 2 0 "3" blink MORVIK_PAD_DEVICES="$work/pad.fifo"
scenario "chronograph, no sound" 2 0 "3 3 3 3" static
scenario "chronograph, sound output" 0 0 "3 3 3 3" static
scenario "mode 0, no sound" 2 0 "" static
scenario "mode 0, sound output" 0 0 "" static
scenario "start window waiting for Play" 0 1 "" static
scenario "game A, sound output" 0 0 "3 1" blink
if [ "$both_ways" = shm ]; then
  scenario "time mode, X11 shared memory" 2 0 "3" blink MORVIK_X11_SHM=1
  scenario "time mode, no X11 shared memory" 2 0 "3" blink QT_XCB_NO_MITSHM=1
fi
