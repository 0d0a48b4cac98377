#!/usr/bin/env bash
# Every test: installs what the tests need if missing, builds the Linux
# programs and the 32-bit Windows one with warnings as errors, and runs
# the Linux suites, then the Windows ones under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! scripts/install-packages.sh cdrdao xvfb openbox xdotool x11-utils \
    imagemagick g++-mingw-w64-i686 wine wine32:i386; then
  echo "scripts/test.sh: cannot install the test tools (X server, Wine," \
    "MinGW-w64); the tests need them" >&2
  exit 1
fi
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"

scripts/build-win32.sh -DROVIVAR_HOST_TOOLS="$PWD/build"
export WINEPREFIX=$PWD/build-win32/wine WINEDEBUG=-all
# Wine's prefix, made once and complete before the first program starts.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  env -u DISPLAY wineboot -i >/dev/null 2>&1
  wineserver -w
fi
ctest --test-dir build-win32 --output-on-failure
