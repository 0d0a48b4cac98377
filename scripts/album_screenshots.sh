#!/usr/bin/env bash
# Makes the README's pictures of the album window: the example album at 96
# and at 192 dpi, each in its own Xvfb with a window manager.
# Usage: scripts/album_screenshots.sh [BUILD]   (BUILD: build/ unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source fixtures/x_session.sh
source fixtures/album_shot.sh
work=$(mktemp -d)
trap 'x_session_end "$work"' EXIT

# Twelve pictures, each with its clip, as the example album has them.
"$build/rovivar-example-album" "$work/Family" 12 >/dev/null
export XDG_CONFIG_HOME=$work/config
# No sound device is needed for a picture.
echo 'pcm.!default { type null }' >"$work/asound.conf"
export ALSA_CONFIG_PATH=$work/asound.conf

# shot DPI SCREEN FILE: the window on that screen, into FILE.
shot() {
  mkdir -p "$work/x$1"
  x_session_start "$work/x$1" "$2" "$1"
  "$build/rovivar-album" "$work/Family" &
  pid=$!
  album_shot 1 "$3"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$XDG_CONFIG_HOME"
  x_session_stop
}
shot 96 1280x1024x24 doc/album-window.png
shot 192 2560x2048x24 doc/album-window-2x.png
echo "doc/album-window.png and doc/album-window-2x.png"
