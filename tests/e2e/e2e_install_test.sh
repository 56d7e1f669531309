#!/usr/bin/env bash
# End to end, the program as a user gets it: started from a folder that is not its own, it finds
# every data file through its data folders.
#   the built build/Morvik/morvik started from another folder, the same folder copied under a
#   name in bytes that are not UTF-8 (0xFF 0xFE) looking the same, and the program installed
#   into a temporary prefix started from $HOME by its desktop entry's Exec line (the prefix's games
#   on the PATH, as a launcher has it) with XDG_DATA_DIRS pointing at the prefix: each with a
#   fresh store, the default sound output (SDL's dummy driver) and Play shows the unit's real
#   pictures (no missing-picture placeholder, the two pixel for pixel alike) and SoundMode stays 0;
#   a user's Config.ini in $XDG_DATA_HOME/morvik that changes one picture wins over the installed
#   one, while every other picture still comes from the installed folder.
# Usage: e2e_install_test.sh <built executable> <e2e_pixels> <build folder>
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
build_dir=$3

# Starts a command with a given current folder.
start_in() {
  local folder=$1
  shift
  (cd "$folder" && exec "$@") >"$work/program.log" 2>&1 &
  program_pid=$!
}

# The start window with nothing stored: the first entry of the list is the default output.
play_default_output() {
  wait_for 15 "the start window" has_window "$splash_title"
  press "$splash_title" Down
  press "$splash_title" Return
  wait_main_centred
  sleep 0.5
}

quit_program() {
  press "$main_title" Escape
  wait_for 10 "the program to end on Esc" ended
  wait "$program_pid" || fail "the program exited with an error: $(cat "$work/program.log")"
  program_pid=
}

# The placeholder of a missing picture is a square of pure red; the skin has none.
placeholders() { "$pixels" colour "$shots/$1.png" 255 0 0 $main_box; }

# ===================== the build's folder, started from another folder
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
start_in "$elsewhere" "$program"
play_default_output
shot portable
[ "$(placeholders portable)" -eq 0 ] || fail "the build's program shows placeholders from $elsewhere"
portable_box=$main_box
quit_program
grep -qx 'SoundMode=0' "$store" || fail "SoundMode after the build's program: $(cat "$store")"

# ===================== the build's folder copied under a name that is not UTF-8 (0xFF 0xFE)
odd="$work/"$'\xff\xfe'
mkdir -p "$odd"
cp -r "$program_dir" "$odd/Morvik"
rm -rf "$XDG_CONFIG_HOME/Halvorne"
start_in "$elsewhere" "$odd/Morvik/$(basename "$program")"
play_default_output
shot odd_folder
[ "$(placeholders odd_folder)" -eq 0 ] ||
  fail "the program in a folder not named in UTF-8 shows placeholders"
[ "$("$pixels" diff "$shots/portable.png" "$shots/odd_folder.png" $main_box)" -eq 0 ] ||
  fail "the unit in a folder not named in UTF-8 does not look like the build's"
quit_program

# ===================== installed into a prefix, started from $HOME
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
[ -x "$prefix/games/morvik" ] || fail "no games/morvik in the prefix"
[ -f "$prefix/share/morvik/Config.ini" ] || fail "no share/morvik/Config.ini in the prefix"
[ ! -e "$prefix/games/Config.ini" ] || fail "data installed beside the executable"
entry="$prefix/share/applications/org.halvorne.Morvik.desktop"
[ -f "$entry" ] || fail "no desktop entry in the prefix"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$prefix/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48 px icon named '$icon'"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
export PATH="$prefix/games:$PATH"

export HOME="$work/home"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_DATA_DIRS="$prefix/share"
mkdir -p "$HOME"
rm -rf "$XDG_CONFIG_HOME/Halvorne"
start_in "$HOME" sh -c "exec $exec_line"
play_default_output
shot installed
[ "$(placeholders installed)" -eq 0 ] || fail "the installed program shows placeholders"
[ "$main_box" = "$portable_box" ] || fail "installed at $main_box, the build's at $portable_box"
[ "$("$pixels" diff "$shots/portable.png" "$shots/installed.png" $main_box)" -eq 0 ] ||
  fail "the installed unit does not look like the build's"
quit_program
grep -qx 'SoundMode=0' "$store" || fail "SoundMode after the installed program: $(cat "$store")"

# ===================== a user's Config.ini changes one picture
user="$XDG_DATA_HOME/morvik"
mkdir -p "$user/Graphics/Skin"
sed 's/^Filename=im_background\.png/Filename=my_body.png/' "$prefix/share/morvik/Config.ini" \
  >"$user/Config.ini"
grep -q '^Filename=my_body.png' "$user/Config.ini" || fail "the skin names no im_background.png"
convert -size 564x372 'xc:#2a7f3c' "$user/Graphics/Skin/my_body.png"
rm -rf "$XDG_CONFIG_HOME/Halvorne"
start_in "$HOME" sh -c "exec $exec_line"
play_default_output
shot user_skin
[ "$(placeholders user_skin)" -eq 0 ] || fail "with the user's skin the unit shows placeholders"
read -r ux uy uw uh <<<"$main_box"
# A point of the body beside the left button: the user's green. Every other picture is still
# found, in the installed folder: no placeholder (checked above).
rgb_near user_skin $((ux + (uw - 564) / 2 + 20)) $((uy + (uh - 372) / 2 + 186)) 42 127 60 ||
  fail "the user's body picture is not shown"
quit_program
echo "PASS"
