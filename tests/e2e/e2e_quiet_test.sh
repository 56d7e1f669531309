#!/usr/bin/env bash
# End to end: nothing is printed. With no sound device and SDL left to find one, the program
# starts, plays a game on the first sound output (silently) and ends on Esc, and its stdout and
# stderr stay empty: the sound libraries' own complaints about the missing card are kept quiet.
# Usage: e2e_quiet_test.sh <path of the built executable> <path of e2e_pixels>
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
# SDL looks for a device itself, as on a user's machine; this one has no sound card.
unset SDL_AUDIODRIVER
[ ! -e /dev/snd/controlC0 ] || { echo "SKIP: this machine has a sound card"; exit 0; }

start_program
wait_for 15 "the start window" has_window "$splash_title"
sleep 0.3
# The first entry of the focused list, then Play.
press "$splash_title" Down
press "$splash_title" Return
wait_main_centred
press "$main_title" 3
sleep 0.3
press "$main_title" 1
sleep 0.4
shot ready
wait_for 10 "the game to start" bash -c \
  "import -window root '$work/poll.png' && [ \$('$pixels' diff '$shots/ready.png' '$work/poll.png' $main_box) -gt 0 ]"
sleep 1.5
press "$main_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
grep -qx 'SoundMode=0' "$store" || fail "the first output was not chosen: $(cat "$store")"
[ ! -s "$work/program.log" ] || fail "the program printed $(wc -l <"$work/program.log") lines:
$(head -n 20 "$work/program.log")"
echo "PASS"
