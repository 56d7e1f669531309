#!/usr/bin/env bash
# Builds the icon generator in its own build folder and redraws the program's icons from the
# committed default skin (generate_all.sh runs it after skin_art): packaging/icons/hicolor/*/apps/*.png.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/unit_icons"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" >/dev/null
export QT_QPA_PLATFORM=offscreen
"$build/unit_icons" "$root"
"$build/unit_icons" --check "$root"
