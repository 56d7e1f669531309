#!/usr/bin/env bash
# Kill storm: ends the program with SIGKILL at random moments while it writes its settings, and
# checks the store after every kill: it still parses, no value is lost, and every value is the
# old or the new one. Half the kills fall among the writes of F12 (full screen on and off, each
# stored at once), half at the high-score write at the end of a game of Game A.
#
#   tools/kill_storm.sh [KILLS] [WORKERS]     (default 300 kills, 8 workers)
#
# Each worker has a private X server and a store of its own; the F12 workers keep their store
# from one kill to the next, so that a lock or a temporary file a kill leaves behind meets the
# next start. Needs the built program (build/Morvik/morvik, made by ./test or ./run), Xvfb and
# xdotool. Not part of CI: 300 kills take about ten minutes with 8 workers. MORVIK_STORM_DISPLAYS lists the X
# display numbers to use (default: free ones from 120 up).
set -euo pipefail
cd "$(dirname "$0")/.."

kills=${1:-300}
workers=${2:-8}
program="$PWD/${MORVIK_BUILD_DIR:-build}/Morvik/morvik"
[ -x "$program" ] || { echo "no program at $program: build it first (./test)" >&2; exit 2; }
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

read -ra displays <<<"${MORVIK_STORM_DISPLAYS:-}"
if [ ${#displays[@]} -eq 0 ]; then
  for n in $(seq 120 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || displays+=("$n")
    [ ${#displays[@]} -ge "$workers" ] && break
  done
fi
[ ${#displays[@]} -ge "$workers" ] || { echo "not enough free X displays" >&2; exit 2; }

# --- one worker: `worker <display> <kind> <kills>`; prints one line per kill:
#   <kind> <ok|BAD> <mid-write|after-write|no-write> <what was found>
worker() {
  local display=$1 kind=$2 count=$3
  local dir="$work/$display" config="$work/$display/config"
  local store="$config/Halvorne/Morvik50.conf"
  mkdir -p "$config/Halvorne" "$dir/runtime"
  chmod 700 "$dir/runtime"
  Xvfb ":$display" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  export DISPLAY=":$display" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$dir/runtime"
  export SDL_AUDIODRIVER=dummy
  unset QT_QPA_PLATFORM
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  # Sub-millisecond waits without a new process: a read with a timeout on a pipe nobody writes.
  mkfifo "$dir/never"
  local never
  exec {never}<>"$dir/never"
  pause() { read -r -t "$1" -u "$never" _ || true; }

  local base='[General]\nHiScore1=%s\nHiScore2=7\nKey1=2\nKey2=3\nKey3=4\nKey4=39\nKey5=40\n'
  base+='SoundMode=2\nSplashScreen=0\nFullscreenMode=%s\n'
  local title='^Morvik \(Dravo, Quenta\) Simulator $'
  [ "$kind" = f12 ] && printf "$base" 5 0 >"$store"
  for _ in $(seq "$count"); do
    [ "$kind" = game ] && printf "$base" -1 0 >"$store"
    local before
    before=$(cat "$store")
    (cd "$(dirname "$program")" && exec "$program") >/dev/null 2>&1 &
    local pid=$! window= helper=
    for _ in $(seq 100); do
      window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1 || true)
      [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null && break
      sleep 0.1
    done
    local limit=400000  # polls of 0.2 ms: a game takes up to a minute to end
    if [ "$kind" = f12 ]; then
      # F12 again and again; the window is found anew each time, as the toolkit may replace
      # the native window when the layout changes.
      (while :; do
        w=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1 || true)
        [ -n "$w" ] && xdotool windowfocus "$w" key F12 2>/dev/null
        sleep 0.05
      done) >/dev/null 2>&1 &
      helper=$!
      limit=50000
      pause "0.$((RANDOM % 10))"
    else
      xdotool key 3
      sleep 0.3
      xdotool key 1
      # The hero walks into the items until the fifth miss ends the game.
      (sleep 4 && while :; do xdotool key Right; sleep 0.25; done) >/dev/null 2>&1 &
      helper=$!
    fi
    # The next write takes the store's lock file (a lock an earlier kill left is older than the
    # mark); the kill comes 0 to 3 ms after the new one is seen.
    local waited=0 found=no-write
    touch "$dir/mark"
    while ! [ "$store.lock" -nt "$dir/mark" ] && [ "$waited" -lt "$limit" ]; do
      pause 0.0002
      waited=$((waited + 1))
    done
    [ "$waited" -lt "$limit" ] && pause "0.00$((RANDOM % 3))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "$waited" -lt "$limit" ]; then
      found=after-write
      { [ -e "$store.lock" ] || compgen -G "$store.*[!k]" >/dev/null; } && found=mid-write
    fi
    kill "$helper" 2>/dev/null || true
    wait "$helper" 2>/dev/null || true
    check "$kind" "$before" "$store" "$found"
  done
  kill "$xvfb" 2>/dev/null || true
}

# The store as the program reads it: [General] and one "Name=value" line for each value, each
# value the one it had before or the one being written.
check() {
  local kind=$1 before=$2 store=$3 found=$4 problem=
  declare -A old=() now=()
  local line
  while IFS= read -r line; do
    [[ $line == *=* ]] && old[${line%%=*}]=${line#*=}
  done <<<"$before"
  local first=1
  while IFS= read -r line || [ -n "$line" ]; do
    if [ "$first" = 1 ]; then
      [ "$line" = "[General]" ] || problem+="first line '$line'; "
      first=0
      continue
    fi
    [[ $line == *=* ]] || { problem+="line '$line'; "; continue; }
    now[${line%%=*}]=${line#*=}
  done <"$store"
  [ "$first" = 0 ] || problem+="empty store; "
  for name in "${!old[@]}"; do
    local was=${old[$name]} is=${now[$name]-<lost>}
    [ "$is" = "$was" ] && continue
    case "$kind:$name" in
      f12:FullscreenMode) [[ $is == [01] ]] && continue ;;
      game:HiScore1) [[ $is =~ ^[0-9]+$ ]] && [ "$is" -gt "$was" ] && continue ;;
    esac
    problem+="$name '$was' -> '$is'; "
  done
  for name in "${!now[@]}"; do [ -n "${old[$name]+x}" ] || problem+="new key $name; "; done
  if [ -z "$problem" ]; then echo "$kind ok $found"; else echo "$kind BAD $found $problem"; fi
}

half=$((kills / 2))
per_worker() { echo $(($1 / ($2) + ($3 < $1 % ($2) ? 1 : 0))); }
# A game takes about eight times as long as a run of F12 writes: most workers play.
[ "$workers" -ge 2 ] || { echo "needs at least 2 workers" >&2; exit 2; }
f12_workers=$(((workers + 3) / 4))
game_workers=$((workers - f12_workers))
start=$SECONDS
i=0
for w in $(seq 0 $((f12_workers - 1))); do
  worker "${displays[$i]}" f12 "$(per_worker "$half" "$f12_workers" "$w")" >"$work/out.$i" &
  pids+=($!)
  i=$((i + 1))
done
for w in $(seq 0 $((game_workers - 1))); do
  worker "${displays[$i]}" game "$(per_worker $((kills - half)) "$game_workers" "$w")" \
    >"$work/out.$i" &
  pids+=($!)
  i=$((i + 1))
done
wait "${pids[@]}" || true
pids=()

cat "$work"/out.* >"$work/all"
for kind in f12 game; do
  total=$(grep -c "^$kind " "$work/all" || true)
  bad=$(grep -c "^$kind BAD" "$work/all" || true)
  mid=$(grep -c "^$kind .* mid-write" "$work/all" || true)
  after=$(grep -c "^$kind .* after-write" "$work/all" || true)
  none=$(grep -c "^$kind .* no-write" "$work/all" || true)
  echo "$kind: $total kills, $mid during a write, $after just after one, $none with no write" \
    "seen; $bad damaged stores"
done
grep " BAD " "$work/all" || true
echo "time: $((SECONDS - start)) s"
! grep -q " BAD " "$work/all"
