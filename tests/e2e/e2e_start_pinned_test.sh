#!/usr/bin/env bash
# End to end at start-up: started again and again on one processor that a busy loop shares, the
# program answers its keys every time (F12 goes to the window and the store says so, Esc ends
# it), and the toolkit never finds its application object made outside the main thread. The
# threads that read ahead at start-up must leave the toolkit's own threads alone until then.
# Usage: e2e_start_pinned_test.sh <path of the built executable> <path of e2e_pixels> [starts]
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"

starts=${3:-40}
core=$(($(nproc) - 1))
busy=
trap '[ -n "$busy" ] && kill "$busy" 2>/dev/null; cleanup' EXIT
taskset -c "$core" bash -c 'while :; do :; done' &
busy=$!

deaf=0
warned=0
for n in $(seq "$starts"); do
  # Full screen with the start window skipped: F12 turns it into a window and stores that.
  mkdir -p "$(dirname "$store")"
  printf '[General]\nFullscreenMode=1\nSoundMode=2\nSplashScreen=0\n' >"$store"
  (cd "$program_dir" && exec taskset -c "$core" "$program") >"$work/program.log" 2>&1 &
  program_pid=$!
  wait_main_centred
  press "$main_title" F12
  answered=0
  for _ in $(seq 100); do
    grep -q '^FullscreenMode=0$' "$store" && answered=1 && break
    sleep 0.1
  done
  if [ "$answered" -eq 1 ]; then
    press "$main_title" Escape
    for _ in $(seq 100); do ended && break; sleep 0.1; done
  fi
  if ! ended; then
    kill "$program_pid" 2>/dev/null || true
    answered=0
  fi
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  if grep -q 'not created in the main() thread' "$work/program.log"; then
    warned=$((warned + 1))
    echo "start $n: $(head -n 1 "$work/program.log")" >&2
  fi
  [ "$answered" -eq 1 ] || { deaf=$((deaf + 1)); echo "start $n: F12 and Esc went unanswered" >&2; }
done
[ "$deaf" -eq 0 ] && [ "$warned" -eq 0 ] ||
  fail "of $starts starts on one busy processor, $deaf did not answer and $warned warned"
echo "PASS"
