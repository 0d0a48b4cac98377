#!/usr/bin/env bash
# Every test: installs what the tests need if missing, then builds with
# warnings as errors and runs, in turn, the Linux suites, the same under
# AddressSanitizer and UBSan, the fuzz targets for a bounded time, the
# 32-bit Windows build's suites under Wine, and the release packages
# installed and used as a user would.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! scripts/install-packages.sh cdrdao valgrind procps xvfb openbox xdotool \
    x11-utils imagemagick clang libclang-rt-14-dev g++-mingw-w64-i686 wine \
    wine32:i386 gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386 \
    gstreamer1.0-libav:i386 \
    lintian mandoc desktop-file-utils appstream debootstrap \
    unzip ffmpeg lomiri-wallpapers-20.04; then
  echo "scripts/test.sh: cannot install the test tools (X server, ffmpeg, Wine," \
    "MinGW-w64, clang, the package checkers, a camera's photo); the tests" \
    "need them" >&2
  exit 1
fi

# ctest runs each unit test in a process of its own; here each binary also
# runs whole in one process, in a few shuffled orders, so that no test
# leans on another's leftovers or on a hook another set up. Debian 12's
# liborc frees the code it compiles without taking its lock, so libvips'
# vector paths, which ctest's runs test, now and then crash a process in
# which many threads prepare photos one test after another (mostly under
# AddressSanitizer); these runs take libvips' plain paths instead.
whole_unit_tests() {
  local build=$1 binary order
  for binary in "$build/tests/unit_tests" "$build/linux_tests"; do
    for order in 1 2 3; do
      LSAN_OPTIONS=suppressions=$PWD/tests/lsan_suppressions.txt \
        VIPS_NOVECTOR=1 \
        "$binary" --gtest_shuffle --gtest_random_seed="$order" --gtest_brief=1
    done
  done
}

echo "== Linux"
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
whole_unit_tests build

echo "== Linux, with AddressSanitizer and UBSan"
BUILD=build-asan scripts/build.sh -DROVIVAR_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
whole_unit_tests build-asan

echo "== fuzzing"
scripts/fuzz.sh

echo "== Windows, under Wine"
scripts/build-win32.sh -DROVIVAR_HOST_TOOLS="$PWD/build"
source fixtures/wine_prefix.sh
wine_prefix "$PWD/build-win32"
ctest --test-dir build-win32 --output-on-failure

echo "== packages"
scripts/package.sh
bash tests/package_test.sh dist build
