#!/usr/bin/env bash
# Builds the sample synthesiser in its own build folder and writes the six samples
# (data/Sound/*.wav), then shows their format and length.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/sound_synth"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" >/dev/null
mkdir -p "$root/data/Sound"
"$build/sound_synth" "$root/data/Sound"
if command -v soxi >/dev/null; then
  for f in "$root"/data/Sound/*.wav; do
    printf '%-14s %s Hz, %s ch, %s bit, %s s\n' "$(basename "$f")" "$(soxi -r "$f")" \
      "$(soxi -c "$f")" "$(soxi -b "$f")" "$(soxi -D "$f")"
  done
fi
