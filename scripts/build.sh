#!/usr/bin/env bash
# Installs the build tools if missing and builds into build/ (or $BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh g++ make cmake pkg-config libgtest-dev \
  libbenchmark-dev libfltk1.3-dev libx11-dev libcli11-dev libvips-dev \
  libavformat-dev libavcodec-dev libavutil-dev libsoxr-dev libcue-dev \
  libcdio-paranoia-dev libpng-dev libgdk-pixbuf-2.0-dev libasound2-dev
build=${BUILD:-build}
cmake -S . -B "$build" -DROVIVAR_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
