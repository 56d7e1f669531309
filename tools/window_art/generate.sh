#!/usr/bin/env bash
# Builds the window art generator in its own build folder and redraws the windows' pictures
# (assets/*.png with their @2x and @3x variants) and the manual pages (data/Graphics/Manual/1.bmp to 8.bmp), then checks them.
# The unit they show is cut from the default skin in data/: run tools/skin_art/generate.sh first
# (tools/generate_all.sh runs both in that order).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/window_art"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/window_art" "$root"
