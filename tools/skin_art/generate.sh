#!/usr/bin/env bash
# Builds the skin generator in its own build folder and redraws the default skin: data/Config.ini,
# data/Graphics/Skin/*.png and data/Graphics/Backdrops/*, then checks them. With a folder as its
# argument it also writes two previews there (every segment lit, and a moment of play).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/skin_art"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if ! log="$(cmake --build "$build" 2>&1)"; then
  echo "$log" >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
"$build/skin_art" "$root"
"$build/skin_art" --check "$root"
if [ $# -gt 0 ]; then
  "$build/skin_art" --preview "$root" "$1"
fi
