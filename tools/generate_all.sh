#!/usr/bin/env bash
# Regenerates every shipped picture and sound from code: the default skin, the windows' own
# pictures and the manual pages, and the six sound samples.
set -euo pipefail
cd "$(dirname "$0")"
for generator in */generate.sh; do
  echo "== $generator"
  "./$generator"
done
