#!/bin/sh
# Builds the runner and plays the demo project's tour headless, logging to the terminal.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
JOBS="${JOBS:-$(nproc)}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release -j "$JOBS" --target arviewer
exec build/release/arviewer run examples/demo --scenario examples/demo/scenarios/tour.txt "$@"
