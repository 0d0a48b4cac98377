#!/usr/bin/env bash
# Makes the README's pictures of rovivar-album.exe under Wine: the example
# album at 96 and at 192 dpi (Windows' own setting, in a Wine prefix of its
# own), each in its own Xvfb with a window manager.
# Usage: scripts/album_screenshots_win32.sh [WIN32_BUILD [LINUX_BUILD]]
#   (build-win32/ and build/ unless given; the Linux build makes the album)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win32} host=${2:-build}
source fixtures/x_session.sh
source fixtures/album_shot.sh
source fixtures/wine_prefix.sh
work=$(mktemp -d)
trap 'x_session_end "$work" wine' EXIT
wine_prefix "$work"

# Twelve pictures, each with its clip, as the example album has them, with
# the program beside them as the zip has it.
"$host/rovivar-example-album" "$work/Family" 12 >/dev/null
cp "$build/rovivar-album.exe" "$work/Family/"

# shot DPI SCREEN FILE: the window at that dpi on that screen, into FILE.
shot() {
  env -u DISPLAY wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
    /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
  mkdir -p "$work/x$1"
  x_session_start "$work/x$1" "$2" "$1"
  (cd "$work/Family" && exec wine ./rovivar-album.exe 2>/dev/null) &
  album_shot 2 "$3"
  xdotool key ctrl+q
  wineserver -w
  # Each shot opens at the size of its dpi, not the last one's.
  rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Rovivar/album-window
  x_session_stop
}
shot 96 1280x1024x24 doc/album-window-win32.png
shot 192 2560x2048x24 doc/album-window-win32-2x.png
echo "doc/album-window-win32.png and doc/album-window-win32-2x.png"
