#!/usr/bin/env bash
# The main job: builds the programs, lays out an example album of three
# pictures with clips in example/ (Files, and an empty CD) beside a copy
# of the window program, and opens it: one click makes the image. Without
# a display it makes the same image with rovivar-cli instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh x11-utils
scripts/build.sh
rm -rf example
build/rovivar-example-album example 3
cp build/rovivar example/
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Opening example/rovivar: click \"Make Album\"; the image goes to example/CD."
  example/rovivar
else
  echo "No display here: making the same album with rovivar-cli instead."
  build/rovivar-cli example
fi
echo "The image is in example/CD; its pictures and clips are in example/Files."
