#!/usr/bin/env bash
# The wrong frames a Wayland compositor shows while the program starts and while F12 takes the
# unit to full screen and back (tests/e2e/e2e_transition_frames_test.sh counts them, frame by
# frame), a few runs of each compositor installed, natively and through its Xwayland.
# Usage: bench/transition_frames.sh [build folder] [runs] ["weston mutter kwin sway"] ["native session"]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-3}
compositors=${3:-weston mutter kwin sway}
modes=${4:-native session}
program="$(cd "$build/Morvik" && pwd)/morvik"
e2e="$(cd "$build/tests/e2e" && pwd)"
declare -A wanted=([weston]=weston [mutter]=mutter [kwin]=kwin_wayland [sway]=sway)
for compositor in $compositors; do
  command -v "${wanted[$compositor]}" >/dev/null || { echo "$compositor: not installed"; continue; }
  for mode in $modes; do
    for run in $(seq "$runs"); do
      out=$(bash tests/e2e/e2e_transition_frames_test.sh "$program" "$e2e/e2e_pixels" \
        "$e2e/frame_capture" "$mode" "$compositor" count 2>&1 | grep -E '^(FAIL|[a-z]+ [a-z]+, )')
      echo "run $run (load average $(cut -d' ' -f1 /proc/loadavg)):"
      printf '  %s\n' "$out"
    done
  done
done
