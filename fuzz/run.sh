#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds each, several side by side, and fails if
# any of them finds a crash, a hang or a leak.
#
#   fuzz/run.sh SECONDS [TARGET...]
#
# The fuzz build (build-fuzz/, or MORVIK_FUZZ_BUILD_DIR) is configured with clang and
# -DMORVIK_FUZZ=ON and built on first use. Each target starts from its committed seed corpus
# (fuzz/corpus/<target>/) plus what earlier runs found, which is kept in <build>/fuzz/corpus/;
# the seeds are never written to. A finding is saved as <build>/fuzz/findings/<target>/*; turn it
# into a regression test. MORVIK_FUZZ_JOBS sets how many run at once (default: all of them, up
# to the number of cores); MORVIK_FUZZ_FORK=N runs each target as N processes (libFuzzer's fork
# mode), for the slow ones.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
build=${MORVIK_FUZZ_BUILD_DIR:-build-fuzz}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DMORVIK_FUZZ=ON ${MORVIK_CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$build" --target morvik_fuzz --parallel >/dev/null

list="$build/fuzz/targets.txt"
mkdir -p "$build/fuzz/logs"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then mapfile -t targets < <(cut -d' ' -f1 "$list"); fi
jobs=${MORVIK_FUZZ_JOBS:-$(nproc)}

run_one() {
  local name=$1 seeds dict
  read -r _ seeds dict < <(grep "^$name " "$list")
  local work="$build/fuzz/corpus/$name" findings="$build/fuzz/findings/$name"
  local log="$build/fuzz/logs/$name.log"
  mkdir -p "$work" "$findings"
  local args=(-max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1
    -artifact_prefix="$findings/")
  [ -n "$dict" ] && args+=(-dict="$dict")
  [ -n "${MORVIK_FUZZ_FORK:-}" ] && args+=(-fork="$MORVIK_FUZZ_FORK")
  local status=0
  QT_QPA_PLATFORM=offscreen "$build/fuzz/$name" "${args[@]}" "$work" "$seeds" >"$log" 2>&1 ||
    status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  # Fork mode reports only its running total.
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    printf '%-20s %12s runs, no findings\n' "$name" "${runs:-?}"
  else
    printf '%-20s FINDING (exit %d), see %s and %s\n' "$name" "$status" "$log" "$findings"
  fi
  return "$status"
}

# Each run leaves its exit status beside its log; the throttle's waits may reap any of them.
for name in "${targets[@]}"; do
  grep -q "^$name " "$list" || { echo "no fuzz target $name" >&2; exit 2; }
  rm -f "$build/fuzz/logs/$name.status"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  (
    status=0
    run_one "$name" || status=$?
    echo "$status" >"$build/fuzz/logs/$name.status"
  ) &
done
wait
failed=0
for name in "${targets[@]}"; do
  [ "$(cat "$build/fuzz/logs/$name.status" 2>/dev/null)" = 0 ] || failed=1
done
exit "$failed"
