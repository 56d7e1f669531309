# Shared by the whole-program benchmarks: a private X server, the program started from its
# runnable folder with a settings store written beforehand, the bare reference window beside
# it, and readings of a running process from /proc (every thread that ran counted).
# The sourcing script sets `build` (the build folder) first.
# MORVIK_BENCH_DISPLAY picks the X display (default: the first free one from :200).
# MORVIK_BENCH_SCREEN gives the screen's size (default 1024x768).

program="$(cd "$build/Morvik" && pwd)/morvik"
bare="$(cd "$build/bench" && pwd)/bare_window"
work=$(mktemp -d)
xvfb_pid=
pids=()

bench_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap bench_cleanup EXIT

start_xvfb() {
  local n=${MORVIK_BENCH_DISPLAY:-}
  if [ -z "$n" ]; then
    for n in $(seq 200 299); do
      [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
    done
  fi
  n=${n#:}
  Xvfb ":$n" -screen 0 "${MORVIK_BENCH_SCREEN:-1024x768}x24" -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "no X server on $DISPLAY" >&2
  exit 1
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# The sound device: SDL's disk driver into /dev/null, which takes one buffer per buffer period as
# a sound card does. SoundMode 0 chooses an output, 2 "(no sound)".
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

main_title='Morvik (Dravo, Quenta) Simulator '
splash_title='About this game...'

# A settings store in a folder of its own: write_store <name> <SoundMode> <SplashScreen>; prints
# the XDG_CONFIG_HOME to use.
write_store() {
  local dir="$work/config-$1"
  mkdir -p "$dir/Halvorne"
  printf '[General]\nFullscreenMode=0\nSoundMode=%s\nSplashScreen=%s\n' "$2" "$3" \
    >"$dir/Halvorne/Morvik50.conf"
  echo "$dir"
}

# start_program <config home> [env assignments...]: sets started_pid.
start_program() {
  local config=$1
  shift
  (cd "$(dirname "$program")" && exec env XDG_CONFIG_HOME="$config" "$@" "$program") \
    >"$work/program.log" 2>&1 &
  started_pid=$!
  pids+=("$started_pid")
}

# start_bare static|blink [env assignments...]: sets started_pid.
start_bare() {
  local mode=$1
  shift
  env "$@" "$bare" "$mode" >/dev/null 2>&1 &
  started_pid=$!
  pids+=("$started_pid")
}

# Ends a process started here and forgets it, so that the clean-up never signals its id once the
# system has given it to another process.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  local kept=() p
  for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  pids=("${kept[@]}")
}

window_of() { xdotool search --onlyvisible --name "^$(sed 's/[.()]/\\&/g' <<<"$1")\$" | head -1; }

wait_window() {
  for _ in $(seq 150); do
    [ -n "$(window_of "$1")" ] && return 0
    sleep 0.1
  done
  echo "no window '$1'" >&2
  exit 1
}

# Gives a key to a window (no window manager: the focus is set by hand).
press() {
  local id
  id=$(window_of "$1")
  xdotool windowfocus "$id" 2>/dev/null
  xdotool key --clearmodifiers "$2"
}

# Wake-ups (voluntary context switches) and CPU time in nanoseconds of every thread that ran in
# the next <seconds>, those that ended or began in them included, of each pid given, read over
# the same seconds: one line "<wake-ups> <cpu ns>" per pid, in their order.
thread_totals() {
  local seconds=$1
  shift
  local tool readers=() i=0
  tool="$(cd "$build/bench" && pwd)/thread_totals"
  for p in "$@"; do
    "$tool" "$p" "$seconds" >"$work/totals.$i" &
    readers+=($!)
    i=$((i + 1))
  done
  wait "${readers[@]}"
  for ((i = 0; i < $#; i++)); do cat "$work/totals.$i"; done
}

median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b == 0) print (a == 0 ? "1.00" : "inf"); else printf "%.2f\n", a / b}'; }
