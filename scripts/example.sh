#!/usr/bin/env bash
# The main job, the way a user goes: builds the programs, makes six
# camera-sized example photos, three with a sound beside them (the project
# ships no photos or sounds of its own), turns them into an album with
# `rovivar-cli prepare`, checks it, and opens the window program on it:
# one click makes the CD image. Without a display rovivar-cli makes the
# same image. Last, a contact sheet shows what the disc will show.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh x11-utils
scripts/build.sh
rm -rf example
build/rovivar-example-photos example/photos 6
build/rovivar-cli prepare example/photos -o example
build/rovivar-cli check example
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Opening the window on example/: click \"Make Album\"; the image goes to example/CD."
  build/rovivar example
else
  echo "No display here: making the image with rovivar-cli instead."
  build/rovivar-cli make example
fi
if [ -f example/CD/VEDA.cue ]; then
  build/rovivar-cli preview example -o example/preview.png
  echo "The image is in example/CD (burn example/CD/VEDA.cue as an audio" \
    "disc); example/preview.png shows what the disc will show."
fi
echo "The photos are in example/photos, the album's pictures and clips in" \
  "example/Files."
