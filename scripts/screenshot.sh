#!/usr/bin/env bash
# Saves a picture of the window as it opens, drawn on a virtual X display, to out/window.png
# (or the file given). The run reads and writes no settings of the user's.
set -euo pipefail
cd "$(dirname "$0")/.."

picture="${1:-out/window.png}"
make --no-print-directory release
mkdir -p "$(dirname "$picture")"
xvfb-run -a -s "-screen 0 1024x768x24" build/release/src/app/tarnwick --screenshot "$picture"
echo "wrote $picture"
