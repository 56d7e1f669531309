# The shared part of the end-to-end tests, sourced by each: a private X server on a free
# display, a fresh settings store, and the helpers that start the program, find its windows,
# give them keys and take screenshots.
# The sourcing script passes <path of the built executable> <path of e2e_pixels>; it may set
# xvfb_size ("WxH", 1024x768 when unset) before sourcing, for a screen of another size.

program=$1
pixels=$2
program_dir=$(dirname "$program")
work=$(mktemp -d)
shots=${MORVIK_E2E_SHOTS:-$work}
mkdir -p "$shots"
xvfb_pid=
program_pid=
wm_pid=

cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in program.log wm.log; do
    [ -s "$work/$log" ] && { echo "--- $log:" >&2; tail -n 20 "$work/$log" >&2; }
  done
  if [ -n "${DISPLAY:-}" ]; then
    echo "--- windows on the screen:" >&2
    xwininfo -root -children 2>/dev/null | grep -E '^ +0x' | head -n 20 >&2 || true
  fi
  echo "screenshots: $shots (kept with MORVIK_E2E_SHOTS)" >&2
  exit 1
}

# Polls a command every 0.1 s until it succeeds or `seconds` pass.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local tries=$((seconds * 10))
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "timed out after ${seconds}s waiting for: $what"
    sleep 0.1
  done
}

# Starts openbox on the private display and waits until it has finished starting: a window
# mapped while it still starts up is never managed, and so never shows. Openbox runs the
# --startup command once it manages windows. "none" starts nothing. The cleanup ends it.
start_window_manager() {
  [ "$1" = none ] && return
  HOME="$work" "$1" --startup "touch $work/wm.ready" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  wait_for 10 "the window manager" test -e "$work/wm.ready"
}

# --- a private X server on a free display. Xvfb picks a free display itself and writes its
# number once it accepts clients, so tests started side by side never share one.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${xvfb_size:-1024x768}x24" -noreset -nolisten tcp \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=
read -r -t 15 display_number <"$work/display" || true
if [ -z "$display_number" ]; then
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
fi
export DISPLAY=":$display_number"
[ -n "$xvfb_pid" ] || fail "no free display for Xvfb"

export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
store="$XDG_CONFIG_HOME/Halvorne/Morvik50.conf"

start_program() {
  (cd "$program_dir" && exec "$program") >"$work/program.log" 2>&1 &
  program_pid=$!
}

visible_window() { xdotool search --onlyvisible --name "$1" | head -1; }
has_window() { [ -n "$(visible_window "$1")" ]; }
# "x y w h" of a window.
geometry() {
  xdotool getwindowgeometry --shell "$1" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
}
shot() { import -window root "$shots/$1.png"; }
ink() { "$pixels" ink "$shots/$1.png" $main_box; }
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
rgb_near() {  # shot x y r g b: each channel within 6
  read -r r g b < <("$pixels" rgb "$shots/$1.png" "$2" "$3")
  [ $((r - $4)) -le 6 ] && [ $((r - $4)) -ge -6 ] && [ $((g - $5)) -le 6 ] &&
    [ $((g - $5)) -ge -6 ] && [ $((b - $6)) -le 6 ] && [ $((b - $6)) -ge -6 ]
}
screen_w=1024
screen_h=768
main_title='^Morvik \(Dravo, Quenta\) Simulator $'
splash_title='^About this game\.\.\.$'

# Waits until the main window stands centred on the screen; sets main_id and main_box.
wait_main_centred() {
  local deadline=$((SECONDS + 15))
  while :; do
    main_id=$(visible_window "$main_title" || true)
    if [ -n "$main_id" ]; then
      read -r x y w h < <(geometry "$main_id")
      if [ "$x" -eq $(((screen_w - w) / 2)) ] && [ "$y" -eq $(((screen_h - h) / 2)) ]; then
        main_box="$x $y $w $h"
        return 0
      fi
    fi
    [ $SECONDS -lt $deadline ] || fail "the main window was not centred on the screen"
    sleep 0.1
  done
}

# Waits until the main window has the geometry "x y w h".
wait_main_at() {
  local want=$1 deadline=$((SECONDS + 15)) id box
  while :; do
    id=$(visible_window "$main_title" || true)
    if [ -n "$id" ]; then
      box=$(geometry "$id")
      [ "$box" = "$want" ] && main_box=$box && return 0
    fi
    [ $SECONDS -lt $deadline ] || fail "the main window is at '${box:-nowhere}', not '$want'"
    sleep 0.1
  done
}

# Opens the key settings from the pop-up menu over the unit (main_box): About, the two files,
# Manual, the configuration file (past the separator), Key settings. The pointer goes to the
# screen's corner afterwards, off every window.
open_key_settings() {
  local mx my mw mh
  read -r mx my mw mh <<<"$main_box"
  xdotool mousemove $((mx + mw / 2)) $((my + mh / 2)) click 3
  sleep 0.5
  for _ in 1 2 3 4 5 6; do xdotool key Down; done
  xdotool key Return
  wait_for 5 "the key settings" has_window '^Key settings$'
  xdotool mousemove 5 5
}

# Keys go to the window that has the focus; without a window manager it is given by hand. The
# window is looked up by its title each time: the toolkit may replace a native window when its
# flags change.
press() {
  local title=$1 key=$2 id
  for _ in $(seq 30); do
    id=$(visible_window "$title" || true)
    if [ -n "$id" ] && xdotool windowfocus "$id" 2>/dev/null &&
      [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]; then
      xdotool key --clearmodifiers "$key"
      return 0
    fi
    sleep 0.1
  done
  fail "could not give the focus to the window '$title' for the key $key"
}

