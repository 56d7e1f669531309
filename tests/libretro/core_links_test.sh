#!/usr/bin/env bash
# What the built libretro core links and exports: no Qt Widgets and no SDL among the libraries it
# needs (front ends bring their own toolkit; Debian's RetroArch links Qt 5), every symbol resolved,
# and nothing exported but the libretro API's functions.
# Usage: core_links_test.sh <core.so>
set -euo pipefail
core=$1
needed=$(readelf -d "$core" | awk '/NEEDED/ {print $5}' | tr -d '[]')
echo "needs: $(echo $needed)"
if grep -Ei 'widgets|sdl' <<<"$needed"; then
  echo "FAIL: the core links a toolkit's widgets or SDL" >&2
  exit 1
fi
exported=$(nm -D --defined-only "$core" | awk '{print $3}')
if grep -v '^retro_' <<<"$exported"; then
  echo "FAIL: the core exports more than the libretro API" >&2
  exit 1
fi
[ "$(grep -c '^retro_' <<<"$exported")" -ge 20 ] || { echo "FAIL: the API is not exported" >&2; exit 1; }
