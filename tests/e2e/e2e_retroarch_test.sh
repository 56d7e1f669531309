#!/usr/bin/env bash
# The libretro core in Debian's RetroArch under a private X server: RetroArch starts the core
# with no content (-L), its gl driver on Mesa, no sound device and a configuration, home and
# save folder of its own, and the unit shows in its window as the core draws it: every segment
# lit at switch-on, the see-through colour as the skin's background colour; Start works Time.
# RetroArch aborts without a D-Bus session, so it runs under one of its own. With no sound device
# nothing paces it (it runs over a thousand frames a second), so this test looks at the picture
# and does not time the game.
# The skin and sounds are the data folder's, as a morvik folder in RetroArch's system folder.
# Usage: e2e_retroarch_test.sh <core.so> <info folder> <data folder> <golden all-lit frame>
set -euo pipefail
core=$1
info_dir=$2
data=$3
golden=$4
# The private X server, the work folder, fail and the cleanup; RetroArch is the program it ends.
source "$(dirname "$0")/e2e_lib.sh" "$core" ""

# A home and a configuration of the test's own: nothing of the machine's RetroArch is read or
# written. The unit at its own size (scale 1) fills a window of exactly that size, drawn without
# smoothing, so the window's pixels are the core's.
export HOME="$work/home"
export LIBGL_ALWAYS_SOFTWARE=1
mkdir -p "$HOME" "$work/system" "$work/saves" "$work/options"
ln -s "$data" "$work/system/morvik"
cat >"$work/options/retroarch-core-options.cfg" <<CFG
morvik_scale = "1"
CFG
cat >"$work/retroarch.cfg" <<CFG
video_driver = "gl"
audio_driver = "null"
input_driver = "x"
joypad_driver = "null"
menu_driver = "rgui"
video_fullscreen = "false"
video_windowed_fullscreen = "false"
video_scale = "1.000000"
video_smooth = "false"
video_scale_integer = "false"
video_aspect_ratio_auto = "true"
video_font_enable = "false"
video_shader_enable = "false"
video_threaded = "false"
video_vsync = "false"
pause_nonactive = "false"
config_save_on_exit = "false"
libretro_info_path = "$info_dir"
system_directory = "$work/system"
savefile_directory = "$work/saves"
savestate_directory = "$work/saves"
core_options_path = "$work/options/retroarch-core-options.cfg"
global_core_options = "true"
menu_show_load_content_animation = "false"
notification_show_autoconfig = "false"
suspend_screensaver_enable = "false"
CFG

# In a process group of its own, so that the end takes the session's bus with RetroArch.
setsid dbus-run-session -- retroarch --verbose --config "$work/retroarch.cfg" -L "$core" \
  >"$work/program.log" 2>&1 &
program_pid=$!
trap 'kill -- -"$program_pid" 2>/dev/null || true; cleanup' EXIT

# The window RetroArch opens for the core: the unit's size.
window=
for _ in $(seq 1 150); do
  window=$(xdotool search --onlyvisible --class retroarch 2>/dev/null | head -n 1 || true)
  if [ -n "$window" ]; then
    geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$geometry" = 564x372 ] && break
  fi
  ended && fail "RetroArch ended"
  sleep 0.1
done
[ "${geometry:-}" = 564x372 ] || fail "no RetroArch window of the unit's size (last: ${geometry:-none})"
grep -q "morvik" "$work/program.log" || fail "RetroArch's log does not name the core"

# The expected picture: the golden frame with the see-through colour as the background colour.
convert "$golden" -fill 'rgb(42,27,16)' -opaque 'rgb(255,0,255)' "$work/expected.png"
differing=
for _ in $(seq 1 50); do
  import -window root "$shots/retroarch_root.png"
  import -window "$window" "$shots/retroarch_unit.png"
  differing=$(compare -metric AE "$shots/retroarch_unit.png" "$work/expected.png" null: 2>&1 || true)
  [ "$differing" = 0 ] && break
  sleep 0.2
done
[ "$differing" = 0 ] || fail "the window differs from the unit's picture in $differing pixels"

# Start on the keyboard is the RetroPad's Start, which is Time: the unit leaves its all-lit
# picture for the time (fewer segments lit, the body unchanged).
xdotool windowfocus "$window" 2>/dev/null || true
changed=0
for _ in $(seq 1 20); do
  xdotool key --window "$window" --delay 150 Return
  import -window "$window" "$shots/retroarch_time.png"
  changed=$(compare -metric AE "$shots/retroarch_time.png" "$work/expected.png" null: 2>&1 || true)
  [ "$changed" != 0 ] && break
  sleep 0.2
done
[ "$changed" != 0 ] || fail "the unit did not answer Start"
echo "the unit shows in RetroArch's window, pixel for pixel, and answers its pad ($changed pixels changed)"
