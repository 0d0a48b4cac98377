#!/usr/bin/env bash
# Cross-builds the 32-bit Windows program build-win32/rovivar.exe (or in
# $BUILD) and its unit tests with MinGW-w64, installing the cross compiler
# if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh g++-mingw-w64-i686 cmake make googletest
build=${BUILD:-build-win32}
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
  -DROVIVAR_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
