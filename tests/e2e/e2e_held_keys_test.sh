#!/usr/bin/env bash
# End to end under load: with a busy loop on every core but one, holding Game A for longer than
# its start delay, by its key and then by the pointer, keeps the high score on the display and
# the button pressed, and the game starts only once it is let go.
# Usage: e2e_held_keys_test.sh <path of the built executable> <path of e2e_pixels>
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"

busy=()
stop_load() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  busy=()
}
trap 'stop_load; cleanup' EXIT
start_load() {
  local loops=$(($(nproc) - 1))
  [ "$loops" -ge 1 ] || loops=1
  for _ in $(seq "$loops"); do
    (while :; do :; done) &
    busy+=($!)
  done
}

focus_main() {
  local id
  for _ in $(seq 30); do
    id=$(visible_window "$main_title" || true)
    if [ -n "$id" ] && xdotool windowfocus "$id" 2>/dev/null &&
      [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]; then
      return 0
    fi
    sleep 0.1
  done
  fail "could not give the focus to the main window"
}

# The start window skips itself: a sound output is stored and the window is turned off.
mkdir -p "$(dirname "$store")"
printf '[General]\nSoundMode=2\nSplashScreen=0\n' >"$store"

hold_game_a() {
  local how=$1
  start_program
  wait_main_centred
  read -r mx my mw mh <<<"$main_box"
  press "$main_title" 3
  sleep 0.4
  shot "${how}_time"
  start_load
  if [ "$how" = key ]; then
    focus_main
    xdotool keydown 1
  else
    # The middle of the Game A button of the 564 x 372 unit, centred in the window.
    xdotool mousemove $((mx + (mw - 564) / 2 + 300)) $((my + (mh - 372) / 2 + 314)) mousedown 1
  fi
  sleep 1
  shot "${how}_held"
  [ "$("$pixels" diff "$shots/${how}_time.png" "$shots/${how}_held.png" $main_box)" -gt 0 ] ||
    fail "$how: Game A held did not make the game ready"
  # A game begun at the end of the 3450 ms start delay looks like the ready display for its
  # first ticks; by its tenth tick (5.2 s) the hero has come in and the gate has moved.
  for t in 5 9; do
    sleep 4
    shot "${how}_held_${t}s"
    [ "$("$pixels" diff "$shots/${how}_held.png" "$shots/${how}_held_${t}s.png" $main_box)" -eq 0 ] ||
      fail "$how: the display changed ${t} s into holding Game A: the game started or the button rose"
  done
  if [ "$how" = key ]; then xdotool keyup 1; else xdotool mouseup 1; fi
  wait_for 10 "$how: the game to start once Game A is let go" bash -c \
    "import -window root '$work/poll.png' && [ \$('$pixels' diff '$shots/${how}_held.png' '$work/poll.png' $main_box) -gt 0 ]"
  stop_load
  press "$main_title" Escape
  wait_for 10 "the program to end on Esc" ended
  wait "$program_pid" || fail "the program exited with an error"
  program_pid=
}

hold_game_a key
hold_game_a pointer
echo "PASS"
