#!/usr/bin/env bash
# rovivar-album.exe under Wine in a real X server, used as a person would:
# keys, a drop from the file manager at a place, a drag, Make Album and
# the offer after it, the memory of the window. Each step is checked in
# the album's Files and CD, the image against the Linux rovivar-cli's.
# Usage: album_window_wine_test.sh PROGRAM.exe ROVIVAR_CLI EXAMPLE_ALBUM
#   EXAMPLE_PHOTOS XDND_DROP ARTIFACTS
set -uo pipefail
program=$1 cli=$2 example=$3 photos=$4 xdnd_drop=$5 artifacts=$6
name=$(basename "$program")

source "$(dirname "$0")/../fixtures/checks.sh"
source "$(dirname "$0")/../fixtures/x_session.sh"
source "$(dirname "$0")/../fixtures/file_uri.sh"
x_need_tools "$x_tools and Wine" xdotool xwininfo import wine || exit 1

work=$(mktemp -d)
mkdir -p "$artifacts"
trap 'x_session_end "$work" wine' EXIT
x_session_start "$work" || exit 1
memory="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/Rovivar/album-window"
rm -f "$memory"

# Starts the program beside album $1, with the arguments after it.
start() {
  local dir=$1
  shift
  cp "$program" "$dir/"
  (cd "$dir" && exec wine "./$name" "$@" 2>>"$work/wine.log") &
  pid=$!
}
# Files of album $1 as the letters its pictures had at the start (a, b,
# ...; "?" for one that is new), a "+" after each with a clip.
order() {
  local dir=$1 k=0 line=""
  while [ -e "$dir/Files/$k.bmp" ]; do
    local sum letter="?"
    # Files is swapped whole as it is written: read again then.
    sum=$(md5sum <"$dir/Files/$k.bmp" 2>/dev/null | cut -c1-32)
    [ -n "$sum" ] || { echo "(being written)"; return; }
    [ -n "${letters[$sum]:-}" ] && letter=${letters[$sum]}
    line+=$letter
    [ -e "$dir/Files/$k.wav" ] && line+=+
    k=$((k + 1))
  done
  echo "$line"
}
declare -A letters
remember() {  # names the pictures of album $1 a, b, c, ... in track order
  local k=0 all=abcdefghijklmnopqrstuvwxyz
  letters=()
  sleep 1  # the last write is over
  while [ -e "$1/Files/$k.bmp" ]; do
    letters[$(md5sum <"$1/Files/$k.bmp" | cut -c1-32)]=${all:k:1}
    k=$((k + 1))
  done
}
wait_order() {  # waits up to 20 s for album $1's order to be $2
  for _ in $(seq 200); do
    [ "$(order "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# The image rovivar-cli makes of the same Files; the cue sheet of
# Windows' names the files "k.BIN".
same_as_cli() {
  local dir=$1 reference=$work/reference-$RANDOM
  mkdir -p "$reference/CD" && cp -r "$dir/Files" "$reference/"
  "$cli" make "$reference" >/dev/null 2>&1 || return 1
  sed -i 's/\.bin BINARY/.BIN BINARY/' "$reference/CD/VEDA.cue"
  diff -r "$reference/CD" "$dir/CD" >/dev/null
}
wait_image() {  # waits up to 60 s for album $1's CD to be rovivar-cli's
  for _ in $(seq 120); do
    same_as_cli "$1" && return 0
    sleep 0.5
  done
  return 1
}

# Where things are at 96 dpi, in the window's pixels (its client area
# with the menu bar): the grid's cells are 176 px apart, their pictures
# from about 18 px in and 57 px down.
cell_x() { echo $((18 + 176 * $1 + ${2:-80})); }
cell_y=130

dir=$work/five
"$example" "$dir" 5 >/dev/null || exit 1
remember "$dir"
start "$dir"
if ! id=$(x_wait_title "Rovivar Album — five"); then
  fail "no window titled \"Rovivar Album — five\" for the album beside it"
  exit 1
fi
pass "the window is titled \"Rovivar Album — five\""
sleep 1
import -window "$id" "$artifacts/$name.png" || fail "no screenshot"

echo "== the keys"
# Each line: the keys, then the order they leave. Three cells fit in a
# row: Right and Shift+Right go on into the next.
while IFS='|' read -r keys expected; do
  # shellcheck disable=SC2086
  x_press "$id" $keys
  wait_order "$dir" "$expected" && pass "$keys: $expected" ||
    fail "$keys: $(order "$dir"), not $expected"
done <<'EOF'
End ctrl+Left|a+b+c+e+d+
ctrl+z|a+b+c+d+e+
ctrl+y|a+b+c+e+d+
ctrl+z|a+b+c+d+e+
ctrl+shift+z|a+b+c+e+d+
ctrl+z|a+b+c+d+e+
Home shift+Right Delete|c+d+e+
ctrl+z|a+b+c+d+e+
Home Right ctrl+Right|a+c+b+d+e+
ctrl+Left|a+b+c+d+e+
Home shift+End ctrl+Right|a+b+c+d+e+
Home Right Right Right ctrl+Left|a+b+d+c+e+
ctrl+z|a+b+c+d+e+
Home shift+Right shift+Right shift+Right Delete|e+
ctrl+z|a+b+c+d+e+
space|a+b+c+d+e+
Escape|a+b+c+d+e+
EOF
[ -n "$(x_window "Rovivar Album — five")" ] &&
  pass "Space and Escape leave the window as it was, without a box" ||
  fail "the window is gone after Space and Escape"

echo "== Enter shows the picture large"
x_press "$id" Home Right Return
if large=$(x_wait_title "1.bmp, track 2"); then
  pass "Enter on the second cell opens \"1.bmp, track 2\""
  x_press "$large" Escape
  for _ in $(seq 50); do [ -z "$(x_window "1.bmp, track 2")" ] && break; sleep 0.1; done
  [ -z "$(x_window "1.bmp, track 2")" ] && [ -n "$(x_window "Rovivar Album — five")" ] &&
    pass "Escape closes it, and the album's window stays" ||
    fail "after Escape in the large view"
else
  fail "no large view after Enter"
fi

echo "== photos dropped on the grid, before the cell under the pointer"
# Handed over against the order of their names: IMG_1002.png has no sound,
# IMG_1003.jpg has one.
"$photos" "$work/photos" 3 >/dev/null || exit 1
x_press "$id" Home  # the grid scrolled to its top
sleep 0.5
"$xdnd_drop" "$id" "$(cell_x 1 20)" "$cell_y" \
  "$(uri "$work/photos/IMG_1003.jpg")" "$(uri "$work/photos/IMG_1002.png")" &&
  pass "the window takes the drop" || fail "the drop: status $?"
wait_order "$dir" "a+??+b+c+d+e+" &&
  pass "the photos are cells 2 and 3, in the order of their names" ||
  fail "after the drop: $(order "$dir")"
remember "$dir"

echo "== a drag that reorders"
xdotool mousemove --window "$id" "$(cell_x 0)" "$cell_y" mousedown 1
for x in 20 60 120 200 300 400; do
  xdotool mousemove --window "$id" $(($(cell_x 0) + x)) "$cell_y"
  sleep 0.1
done
xdotool mousemove --window "$id" "$(cell_x 2 140)" "$cell_y"
sleep 0.2
xdotool mouseup 1
wait_order "$dir" "bc+a+d+e+f+g+" &&
  pass "the first cell dragged onto the third's right half goes after it" ||
  fail "after the drag: $(order "$dir")"

echo "== Make Album, then the offer to remove old tracks"
x_press "$id" ctrl+m
wait_image "$dir" && pass "Ctrl+M makes rovivar-cli's image of Files" ||
  fail "the image differs from rovivar-cli make's"
sleep 1
import -window "$id" "$artifacts/$name-made.png"
x_press "$id" Home shift+Right shift+Right shift+Right Delete
wait_order "$dir" "e+f+g+" || fail "removing four: $(order "$dir")"
x_press "$id" ctrl+m
for _ in $(seq 120); do
  [ "$(grep -c '^FILE' "$dir/CD/VEDA.cue")" = 4 ] && break
  sleep 0.5
done
sleep 1
[ -e "$dir/CD/7.bin" ] && pass "the old tracks stay until the offer is taken" ||
  fail "CD lost its old tracks: $(ls "$dir/CD")"
# From the grid: the messages, the fit, (Cancel is off), the offer.
x_press "$id" Tab Tab Tab Return
for _ in $(seq 100); do [ -e "$dir/CD/7.bin" ] || break; sleep 0.1; done
[ "$(ls "$dir/CD" | sort | tr '\n' ' ')" = "0.bin 1.bin 2.bin 3.bin VEDA.cue " ] &&
  same_as_cli "$dir" &&
  pass "the offer, reached by Tab, removes exactly the old tracks" ||
  fail "CD after the offer: $(ls "$dir/CD" | tr '\n' ' ')"

echo "== a 99th picture: make refuses, and leaves it out only when asked"
big=$work/big
"$example" "$big" 99 >/dev/null || exit 1
first=$pid first_id=$id
start "$big"
if id=$(x_wait_title "Rovivar Album — big"); then
  sleep 2
  x_press "$id" ctrl+m
  sleep 5
  [ ! -e "$big/CD/VEDA.cue" ] && pass "Ctrl+M writes nothing with 99 pictures" ||
    fail "an image was made of 99 pictures"
  # From the grid: the messages, the fit, (Cancel is off), the offer.
  x_press "$id" Tab Tab Tab Return
  for _ in $(seq 120); do
    [ "$(grep -c '^FILE' "$big/CD/VEDA.cue" 2>/dev/null)" = 99 ] && break
    sleep 0.5
  done
  [ "$(grep -c '^FILE' "$big/CD/VEDA.cue" 2>/dev/null)" = 99 ] &&
    [ -e "$big/Files/98.bmp" ] &&
    pass "the offer makes 98 pictures and the filler, the 99th kept in Files" ||
    fail "after the offer: $(grep -c '^FILE' "$big/CD/VEDA.cue" 2>&1) files"
  x_press "$id" ctrl+q
  x_wait_exit
else
  fail "no window for 99 pictures"
fi
pid=$first id=$first_id

echo "== the window's memory"
x_press "$id" ctrl+q
x_wait_exit
[ "$status" = 0 ] && pass "Ctrl+Q closes the window, status 0" ||
  fail "Ctrl+Q: status $status"
grep -q '^width=' "$memory" 2>/dev/null &&
  pass "the window's place and size are kept in %APPDATA%\\Rovivar" ||
  fail "no memory at $memory"
# Two sizes remembered open two windows that far apart, and are kept.
opened_width() {  # starts the program with a memory $1 wide; sets width
  printf 'x=20\ny=20\nwidth=%s\nheight=400\nfit=pad\n' "$1" >"$memory"
  start "$dir"
  width=none
  if id=$(x_wait_title "Rovivar Album — five"); then
    width=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
    x_press "$id" ctrl+q
    x_wait_exit
  fi
}
opened_width 500
narrow=$width
grep -q '^width=500$' "$memory" && grep -q '^fit=pad$' "$memory" &&
  pass "the memory is written back as it was read" ||
  fail "the memory after a run: $(tr '\n' ' ' <"$memory")"
opened_width 560
[ "$narrow" != none ] && [ "$width" != none ] &&
  [ $((width - narrow)) = 60 ] &&
  pass "the window opens at the size it had" ||
  fail "windows of 500 and 560 remembered open $narrow and $width wide"
rm -f "$memory"

echo "== what Explorer passes: a folder dropped on the icon, or photos"
other=$work/other
"$example" "$other" 2 >/dev/null || exit 1
start "$dir" "$(winepath -w "$other")"
if id=$(x_wait_title "Rovivar Album — other"); then
  pass "a folder on the command line is the album"
  x_press "$id" ctrl+q
  x_wait_exit
else
  fail "no window titled \"Rovivar Album — other\""
fi
remember "$other"
start "$other" "$(winepath -w "$work/photos/IMG_1002.png")"
if id=$(x_wait_title "Rovivar Album — other"); then
  wait_order "$other" "a+b+?" &&
    pass "a photo on the command line is added at the end" ||
    fail "after a photo on the command line: $(order "$other")"
  x_press "$id" ctrl+q
  x_wait_exit
else
  fail "no window for a photo on the command line"
fi

echo "== the system's pickers: Add photos, New album, Open album"
# pick DIALOG PATH: types PATH into the dialog titled DIALOG and opens it.
pick() {
  local dialog
  if dialog=$(x_wait_title "$1"); then
    xdotool windowactivate --sync "$dialog" 2>/dev/null
    xdotool type --delay 20 "$(winepath -w "$2")"
    xdotool key Return
  else
    fail "no dialog \"$1\""
  fi
}
chosen=$work/chosen fresh=$work/fresh
"$example" "$chosen" 2 >/dev/null || exit 1
mkdir "$fresh"
remember "$chosen"
start "$chosen"
if id=$(x_wait_title "Rovivar Album — chosen"); then
  x_press "$id" ctrl+shift+a
  pick "Add photos" "$work/photos/IMG_1002.png"
  wait_order "$chosen" "a+b+?" && pass "Ctrl+Shift+A adds the photo picked at the end" ||
    fail "after Add photos: $(order "$chosen")"
  x_press "$id" ctrl+n
  pick "New album: a folder for Files and CD" "$fresh"
  x_wait_title "Rovivar Album — fresh" >/dev/null && [ -d "$fresh/Files" ] &&
    [ -d "$fresh/CD" ] && pass "Ctrl+N makes Files and CD in the folder picked" ||
    fail "after New album: $(ls "$fresh")"
  x_press "$id" ctrl+o
  pick "Open album" "$chosen"
  x_wait_title "Rovivar Album — chosen" >/dev/null &&
    pass "Ctrl+O opens the folder picked" || fail "Open album did not open it"
  x_press "$id" ctrl+q
  x_wait_exit
else
  fail "no window for the pickers"
fi

checks_end
