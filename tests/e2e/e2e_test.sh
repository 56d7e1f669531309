#!/usr/bin/env bash
# End to end: the built program, started from its own folder under a private X server with a
# fresh settings store, driven with xdotool and checked by screenshot pixels and by the store.
#   first run: the start window shows; "(no sound)" and Enter centre the main window with every
#   segment lit; 3 shows the time; 1 makes Game A ready with its high score and the game runs;
#   Esc ends the program; the store holds the first run's keys, SoundMode 2 and SplashScreen 1.
#   second run, SplashScreen 0: the unit comes up without the start window.
# Usage: e2e_test.sh <path of the built executable> <path of e2e_pixels>
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"

# ===================== first run
start_program
wait_for 15 "the start window" has_window "$splash_title"
splash_id=$(visible_window "$splash_title")
read -r sx sy sw sh < <(geometry "$splash_id")
[ "$sw" -eq 460 ] && [ "$sh" -eq 420 ] || fail "start window is ${sw}x${sh}, not 460x420"
[ "$sx" -eq $(((screen_w - 460) / 2)) ] && [ "$sy" -eq $(((screen_h - 420) / 2)) ] ||
  fail "start window at $sx,$sy is not centred"
sleep 0.3
shot start_window
rgb_near start_window $((sx + 5)) $((sy + 5)) 8 41 82 || fail "no navy top band"
rgb_near start_window $((sx + 20)) $((sy + 100)) 24 82 148 || fail "no blue band"
rgb_near start_window $((sx + 20)) $((sy + 300)) 255 255 255 || fail "no white band"
rgb_near start_window $((sx + 125)) $((sy + 355)) 168 170 175 || fail "Play is not grey"
[ -z "$(visible_window "$main_title" 2>/dev/null)" ] || {
  read -r mx my _ _ < <(geometry "$(visible_window "$main_title")")
  [ "$mx" -lt 0 ] && [ "$my" -lt 0 ] || fail "the main window is on the screen before Play"
}

# "(no sound)" is the third entry of the focused list; Enter is Play.
press "$splash_title" Down
press "$splash_title" Down
press "$splash_title" Down
press "$splash_title" Return
wait_main_centred
wait_for 5 "the start window to close" bash -c "! xdotool search --onlyvisible --name '$splash_title'"
sleep 0.3
shot all_lit
lit=$(ink all_lit)

press "$main_title" 3
sleep 0.4
shot time
time_ink=$(ink time)
[ "$time_ink" -gt 0 ] || fail "time mode shows nothing"
# Every segment lit covers thousands of pixels more than the time's digits and icons.
[ $((lit - time_ink)) -gt 4000 ] || fail "time mode ($time_ink) is not far below all lit ($lit)"

press "$main_title" 1
sleep 0.4
shot ready
[ "$("$pixels" diff "$shots/time.png" "$shots/ready.png" $main_box)" -gt 0 ] ||
  fail "Game A did not change the display"
ready_ink=$(ink ready)
[ $((lit - ready_ink)) -gt 4000 ] || fail "Game A ready ($ready_ink) is not far below all lit ($lit)"

# The game starts after its start delay and then moves on every tick.
wait_for 10 "the game to start" bash -c \
  "import -window root '$work/poll.png' && [ \$('$pixels' diff '$shots/ready.png' '$work/poll.png' $main_box) -gt 0 ]"
shot play_1
sleep 1.2
shot play_2
[ "$("$pixels" diff "$shots/play_1.png" "$shots/play_2.png" $main_box)" -gt 0 ] ||
  fail "the game does not move"
for state in time ready play_1 play_2; do
  outside=$("$pixels" ink_outside "$shots/all_lit.png" "$shots/$state.png" $main_box)
  [ "$outside" -lt 20 ] || fail "$state shows $outside ink pixels that all-lit did not: not every segment was lit"
done

press "$main_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=

expected_store=$'[General]\nKey1=2\nKey2=3\nKey3=4\nKey4=39\nKey5=40\nSoundMode=2\nSplashScreen=1'
[ "$(cat "$store")" = "$expected_store" ] || fail "store after the first run:
$(cat "$store")"

# ===================== second run: the start window skips itself
sed -i 's/^SplashScreen=1$/SplashScreen=0/' "$store"
start_program
wait_main_centred
sleep 0.3
shot second_run
[ -z "$(visible_window "$splash_title" || true)" ] || fail "the start window showed on the second run"
second=$(ink second_run)
[ "$second" -eq "$lit" ] || fail "second run shows $second ink pixels, all lit showed $lit"
press "$main_title" Escape
wait_for 10 "the program to end on Esc" ended
wait "$program_pid" || fail "the program exited with an error"
program_pid=
grep -qx 'SplashScreen=0' "$store" || fail "the second run changed SplashScreen"
echo "PASS"
