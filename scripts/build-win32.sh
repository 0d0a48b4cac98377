#!/usr/bin/env bash
# Cross-builds the 32-bit Windows program build-win32/rovivar.exe and its
# unit tests with MinGW-w64, installing the cross compiler if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh g++-mingw-w64-i686 cmake make googletest
cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
  -DROVIVAR_WERROR=ON "$@" >/dev/null
cmake --build build-win32 -j "$(nproc)"
