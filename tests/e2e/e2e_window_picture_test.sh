#!/usr/bin/env bash
# window_picture_check on a private X server large enough for its grown windows, with no window
# manager.
# Usage: e2e_window_picture_test.sh <window_picture_check>
set -euo pipefail
xvfb_size=3200x2200
source "$(dirname "$0")/e2e_lib.sh" "$1" /bin/true
"$program"
