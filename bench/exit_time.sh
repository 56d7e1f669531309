#!/usr/bin/env bash
# How long the process lives on after its main window goes: Esc (and, under a window manager,
# Alt+F4) on the running unit, idle or in a game with its sounds playing, with each SDL audio
# driver that can be asked for here. For every run: ms from the key to the window being unmapped,
# and ms from then until the process has ended; and whether the settings store still holds every
# value it held before the run.
# Usage: bench/exit_time.sh [build folder] [runs per case] [drivers...]
#   MORVIK_BENCH_DISPLAY=:N picks the X display number; MORVIK_BENCH_WM=openbox adds a window
#   manager (Alt+F4 is then measured too).
set -euo pipefail
build=${1:-build}
runs=${2:-5}
shift $(($# > 2 ? 2 : $#))
drivers=("$@")
[ ${#drivers[@]} -gt 0 ] || drivers=(dummy disk alsa pulseaudio)
program="$(cd "$build/Morvik" && pwd)/morvik"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
display=${MORVIK_BENCH_DISPLAY:-:$((200 + RANDOM % 50))}
Xvfb "$display" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=$display XDG_RUNTIME_DIR=$work SDL_DISKAUDIOFILE=$work/disk.raw
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
ways=(Escape)
if [ "${MORVIK_BENCH_WM:-}" = openbox ]; then
  # Windows mapped while openbox still starts up are never managed: wait for its --startup.
  HOME=$work openbox --startup "touch $work/wm.ready" >/dev/null 2>&1 &
  for _ in $(seq 100); do [ -e "$work/wm.ready" ] && break; sleep 0.1; done
  ways+=(alt+F4)
fi
main_title='^Morvik \(Dravo, Quenta\) Simulator $'
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Prints the time at which window $1 stops being viewable.
watch_unmap() {
  while xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; do :; done
  now_ms
}

# One run: driver, key, state (idle|game). Prints "<key to gone> <gone to end> <store kept>".
one_run() {
  local driver=$1 key=$2 state=$3
  export XDG_CONFIG_HOME="$work/config"
  rm -rf "$XDG_CONFIG_HOME"
  mkdir -p "$XDG_CONFIG_HOME/Halvorne"
  store="$XDG_CONFIG_HOME/Halvorne/Morvik50.conf"
  printf '[General]\nFullscreenMode=0\nHiScore1=12\nSoundMode=0\nSplashScreen=0\n' >"$store"
  (cd "$(dirname "$program")" && SDL_AUDIODRIVER=$driver exec "$program") >/dev/null 2>&1 &
  local pid=$! id=
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$main_title" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.05
  done
  [ -n "$id" ] || { echo "no main window" >&2; kill "$pid"; return 1; }
  sleep 0.5
  xdotool windowfocus "$id" 2>/dev/null || true
  cp "$store" "$work/before.conf"
  if [ "$state" = game ]; then
    xdotool key 1
    sleep 3
  fi
  watch_unmap "$id" >"$work/gone" &
  local watcher=$!
  local pressed
  pressed=$(now_ms)
  xdotool key --clearmodifiers "$key"
  wait "$pid" || true
  local ended
  ended=$(now_ms)
  wait "$watcher" || true
  local gone
  gone=$(cat "$work/gone")
  local kept=yes
  while read -r line; do
    grep -qxF "$line" "$store" || kept=no
  done <"$work/before.conf"
  echo "$((gone - pressed)) $((ended - gone)) $kept"
}

printf '%-11s %-7s %-5s %s\n' driver key state "runs: key->gone ms / gone->end ms / store kept"
for driver in "${drivers[@]}"; do
  for key in "${ways[@]}"; do
    for state in idle game; do
      line=""
      for _ in $(seq "$runs"); do
        read -r a b kept < <(one_run "$driver" "$key" "$state")
        line+=" $a/$b/$kept"
      done
      printf '%-11s %-7s %-5s%s\n' "$driver" "$key" "$state" "$line"
    done
  done
done
