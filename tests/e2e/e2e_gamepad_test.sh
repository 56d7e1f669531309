#!/usr/bin/env bash
# End to end with a gamepad and no key on the unit: a FIFO named in MORVIK_PAD_DEVICES carries
# the pad's input_event records to the built program. Start plays the start window, Game A held
# on the pad keeps the high score on the display past the start delay, and the game starts once
# it is let go.
# Usage: e2e_gamepad_test.sh <path of the built executable> <path of e2e_pixels>
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"

# Little-endian bytes of a number, as printf escapes: le <value> <bytes>.
le() {
  local v=$1 n=$2 out='' i
  for ((i = 0; i < n; i++)); do out+=$(printf '\\x%02x' $(((v >> (8 * i)) & 255))); done
  printf '%s' "$out"
}
# One event and the report that ends it: pad <type> <code> <value>. A record is a 16-byte time,
# the type, the code and the value.
pad() {
  printf "$(le 0 16)$(le "$1" 2)$(le "$2" 2)$(le "$3" 4)$(le 0 24)" >&3
}
key_event=1 btn_south=304 btn_start=315

mkfifo "$work/pad"
# Held open for reading and writing, the FIFO never shows its end to the program.
exec 3<>"$work/pad"
export MORVIK_PAD_DEVICES="$work/pad"

mkdir -p "$(dirname "$store")"
printf '[General]\nSoundMode=2\nSplashScreen=1\nFullscreenMode=0\nHiScore1=57\n' >"$store"
start_program
wait_for 15 "the start window" has_window "$splash_title"
# Without a window manager the keyboard is given by hand, as a user's click would.
xdotool windowfocus "$(visible_window "$splash_title")"
pad $key_event $btn_start 1
pad $key_event $btn_start 0
wait_main_centred
read -r mx my mw mh <<<"$main_box"
wait_for 5 "the start window to go" bash -c "! xdotool search --onlyvisible --name '$splash_title'"
xdotool windowfocus "$main_id"

pad $key_event $btn_south 1
pad $key_event $btn_south 0
sleep 0.5
shot time
pad $key_event $btn_south 1
sleep 1
shot held
[ "$("$pixels" diff "$shots/time.png" "$shots/held.png" $main_box)" -gt 0 ] ||
  fail "Game A on the pad did not make the game ready"
# The start delay is 3.45 s; a game begun then has its hero in by its tenth tick (5.2 s).
sleep 8
shot held_9s
[ "$("$pixels" diff "$shots/held.png" "$shots/held_9s.png" $main_box)" -eq 0 ] ||
  fail "the display changed while Game A was held on the pad"
pad $key_event $btn_south 0
wait_for 10 "the game to start once Game A is let go on the pad" bash -c \
  "import -window root '$work/poll.png' && [ \$('$pixels' diff '$shots/held.png' '$work/poll.png' $main_box) -gt 0 ]"
grep -q 'gamepad' "$work/program.log" && fail "the pad was not opened: $(cat "$work/program.log")"
press "$main_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
echo "PASS"
