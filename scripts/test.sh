#!/usr/bin/env bash
# Every test: installs what the tests need if missing, builds with
# warnings as errors and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh cdrdao xvfb xdotool x11-utils imagemagick
scripts/build.sh
ctest --test-dir "${BUILD:-build}" --output-on-failure -j "$(nproc)"
