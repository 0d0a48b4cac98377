#!/usr/bin/env bash
# The benchmarks: building one track in memory; the album window's
# changes on a 98-picture album, each rewriting Files; a 98-picture album made
# by rovivar-cli, into an empty CD and over its image, and by the window
# program (in a private X server) against copying the image, against a
# program that only reads the album and writes files of the image's sizes,
# and against a writer of one call a byte; prepare of a
# batch of camera-sized photos against vipsthumbnail and ImageMagick, and
# its peak memory for progressive JPEGs and panoramas; how
# prepare makes colour photos grey (Debian's desktop backgrounds, against
# OpenCV's cv::decolor), how prepare's clips sound through the 8-bit step
# (speech from espeak-ng), and the same prepare by the Windows build under
# Wine; and check and preview of a 98-picture image against cat of its
# files.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh libbenchmark-dev xvfb openbox xdotool x11-utils \
  libvips-tools imagemagick time libopencv-dev mate-backgrounds \
  gnome-backgrounds wine wine32:i386 gstreamer1.0-plugins-base:i386 \
  gstreamer1.0-plugins-good:i386 espeak-ng
scripts/build.sh
scripts/build-win32.sh
source fixtures/wine_prefix.sh
wine_prefix "$PWD/build-win32"
echo "$(nproc) cores, $(date -u +%Y-%m-%d)"
build/track_layout_benchmark
build/album_model_benchmark
source fixtures/x_session.sh
work=$(mktemp -d)
trap 'x_session_stop; rm -rf "$work"' EXIT
x_session_start "$work"
build/album_benchmark build/rovivar-cli build/album_floor build/rovivar
benchmarks/prepare_benchmark.sh build build-win32
build/grey_benchmark
espeak-ng -w "$work/speech.wav" "Grandma Rose, in the garden, summer nineteen \
seventy two. She planted the apple tree herself."
build/sound_benchmark "$work/speech.wav" "$work"
benchmarks/inspect_benchmark.sh build
