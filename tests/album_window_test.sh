#!/usr/bin/env bash
# The album window (rovivar-album) in a real X server with a window
# manager, used by real events only: XDND drops from tests/xdnd_drop, the
# mouse and keys by xdotool. What it did is read from the album's files.
# Usage: album_window_test.sh PROGRAM ROVIVAR_CLI EXAMPLE_ALBUM EXAMPLE_PHOTOS
#        XDND_DROP LOCK_HOLDER ARTIFACTS
set -uo pipefail
program=$1 cli=$2 example=$3 photos=$4 xdnd_drop=$5 lock_holder=$6
artifacts=$7

source "$(dirname "$0")/../fixtures/checks.sh"
source "$(dirname "$0")/../fixtures/x_session.sh"
source "$(dirname "$0")/../fixtures/file_uri.sh"
x_need_tools "$x_tools" xdotool xwininfo import || exit 1

work=$(mktemp -d)
mkdir -p "$artifacts"
trap 'x_session_end "$work"' EXIT
x_session_start "$work" 1280x1024x24 96 || exit 1
export XDG_CONFIG_HOME=$work/config

# ALSA's null device, with the file plugin in front of it that keeps what
# was played, so that a test hears nothing and still reads the samples.
played=$work/played.raw
cat >"$work/asound.conf" <<EOF
pcm.!default { type file; slave.pcm { type null }; file "$played"; format "raw" }
EOF
export ALSA_CONFIG_PATH=$work/asound.conf

# The layout at 96 dpi (src/album_window/album_window_fltk.cc): the grid
# starts below the menu and the summary line; each cell is 172 pixels wide
# and 208 high, its picture 160 pixels square, 8 from the grid's corner.
grid_top=$((28 + 24))
cell_x() { echo $((8 + $1 * 172 + 80)); }  # the middle of cell $1's picture
cell_y() { echo $((grid_top + 8 + 80)); }
# The left edge of cell $1's picture: a drop there goes before the cell.
before_x() { echo $((8 + $1 * 172 + 20)); }

start() {  # starts rovivar-album with the arguments given; sets pid, id
  "$program" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  id=$(x_wait_title "Rovivar Album" prefix) || { fail "no window for rovivar-album $*"; return 1; }
  sleep 0.5
}
quit() {  # Ctrl+Q: the window closes and the program ends with 0
  x_press "$id" ctrl+q
  x_wait_exit 10
  [ "$status" = timeout ] && fail "Ctrl+Q did not end the program"
  [ "$status" = 0 ] || fail "the window closed with exit status $status: $(cat "$work/err")"
}
# The keys go to the album's window, which is given a moment to act on them.
press() { x_press "$id" "$@"; sleep 0.5; }
title() { xdotool getwindowname "$id"; }

drop() {  # drops the paths after $1 $2 at window point ($1, $2)
  local x=$1 y=$2 uris=() path
  shift 2
  for path in "$@"; do uris+=("$(uri "$path")"); done
  "$xdnd_drop" "$id" "$x" "$y" "${uris[@]}"
}

# The album's pictures and clips as one line: the checksum of each file of
# Files in track order, so that an order is compared with another.
order() {
  local dir=$1/Files k line=""
  for ((k = 0; ; k++)); do
    [ -e "$dir/$k.bmp" ] || break
    line+="$(md5sum <"$dir/$k.bmp" | cut -c1-8)"
    [ -e "$dir/$k.wav" ] && line+="+$(md5sum <"$dir/$k.wav" | cut -c1-8)"
    line+=" "
  done
  echo "$line"
}
# The same, from the checksums of a list of cells ($2...) of order $1.
pick() {
  local cells=($1) line="" k
  shift
  for k in "$@"; do line+="${cells[$k]} "; done
  echo "$line"
}
wait_change() {  # waits up to 60 s for the order of album $1 to differ from $2
  for _ in $(seq 600); do
    [ "$(order "$1")" != "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# expect_order WHAT BEFORE EXPECTED: once the album's order is no longer
# BEFORE (unless that is what is expected), it must be EXPECTED.
expect_order() {
  local what=$1 before=$2 expected=$3
  [ "$expected" != "$before" ] && wait_change "$album" "$before"
  if [ "$(order "$album")" = "$expected" ]; then
    pass "$what"
  else
    fail "$what: $(order "$album"), expected $expected"
    import -window "$id" "$artifacts/album-window-failed.png"
  fi
}
# rovivar-cli make of a copy of the album's Files; 0 when CD is the same,
# but for the names after $2, which CD holds besides.
same_as_cli() {
  local dir=$1 reference=$work/reference-$RANDOM besides=() name
  shift
  for name in "$@"; do besides+=(-x "$name"); done
  mkdir -p "$reference/CD" && cp -r "$dir/Files" "$reference/"
  "$cli" make "$reference" >/dev/null 2>&1 || return 1
  diff -r "${besides[@]}" "$reference/CD" "$dir/CD" >/dev/null
}

echo "== no album yet: an empty window that says how to start"
start || exit 1
[ "$(title)" = "Rovivar Album" ] && pass "titled \"Rovivar Album\" without an album" ||
  fail "title without an album: $(title)"
import -window "$id" "$artifacts/album-window-empty.png"
quit
[ "$status" = 0 ] && pass "Ctrl+Q ends it with 0"

echo "== an album named: its title, drops at a position"
album=$work/Family
"$example" "$album" 3 >/dev/null || exit 1
"$photos" "$work/photos" 2 >/dev/null || exit 1
rm -f "$work"/photos/*.wav
# What prepare makes of the two photos, in their names' order.
"$cli" prepare -o "$work/reference-photos" "$work"/photos/* >/dev/null 2>&1 ||
  fail "rovivar-cli prepare of the photos failed"
prepared=$(order "$work/reference-photos")
before=$(order "$album")
start "$album" || exit 1
[ "$(title)" = "Rovivar Album — Family" ] && pass "titled \"Rovivar Album — Family\"" ||
  fail "title: $(title)"
# Dropped on cell 1's left edge, in the reverse order of their names.
photos_given=("$work"/photos/*)
drop "$(before_x 1)" "$(cell_y)" "${photos_given[1]}" "${photos_given[0]}" ||
  fail "the window refused the drop"
expect_order "two photos dropped before cell 1 are cells 1 and 2, in their names' order, as prepare makes them" \
  "$before" "$(pick "$before" 0)$prepared$(pick "$before" 1 2)"
import -window "$id" "$artifacts/album-window.png"

echo "== a sound dropped on a cell becomes its clip"
"$photos" "$work/sounds" 1 >/dev/null || exit 1
"$cli" prepare -o "$work/reference-sound" "$work"/sounds/* >/dev/null 2>&1 ||
  fail "rovivar-cli prepare of the photo and its sound failed"
before=$(order "$album")
drop "$(cell_x 0)" "$(cell_y)" "$work"/sounds/*.wav || fail "the window refused the sound"
if wait_change "$album" "$before"; then
  cmp -s "$album/Files/0.wav" "$work/reference-sound/Files/0.wav" &&
    [ "$(order "$album" | cut -d' ' -f2-)" = "$(echo "$before" | cut -d' ' -f2-)" ] &&
    pass "cell 0 has the sound as prepare makes it, the other cells as they were" ||
    fail "after the sound's drop: $(order "$album")"
else
  fail "the sound's drop changed nothing"
fi
press ctrl+z
[ "$(order "$album")" = "$before" ] && pass "Ctrl+Z takes the clip back" ||
  fail "after Ctrl+Z: $(order "$album")"

echo "== a drag that reorders"
before=$(order "$album")
xdotool mousemove --window "$id" "$(cell_x 0)" "$(cell_y)" mousedown 1
for x in 100 200 300 400 500 600 $(($(cell_x 3) + 40)); do
  xdotool mousemove --window "$id" "$x" "$(cell_y)"
  sleep 0.05
done
xdotool mouseup 1
expect_order "cell 0 dragged past cell 3 is cell 3" "$before" \
  "$(pick "$before" 1 2 3 0 4)"

echo "== the keys"
# Each: what the keys do, the keys, and the order expected after them.
keys_case() {
  local what=$1 keys=$2 expected=$3 before
  before=$(order "$album")
  press $keys
  expect_order "$what" "$before" "$expected"
}
s0=$(order "$album")
s1=$(pick "$s0" 0 3 1 2 4)  # cells 1 and 2 one place right
s2=$(pick "$s0" 0 1 2 3)    # the last removed
keys_case "Home, Right, Shift+Right select cells 1 and 2; Ctrl+Right moves them one place" \
  "Home Right shift+Right ctrl+Right" "$s1"
keys_case "Ctrl+Left moves them back" "ctrl+Left" "$s0"
keys_case "End, Delete removes the last with its clip" "End Delete" "$s2"
keys_case "Ctrl+Z undoes the remove" "ctrl+z" "$s0"
keys_case "Ctrl+Z again undoes the move back" "ctrl+z" "$s1"
keys_case "Ctrl+Y redoes it" "ctrl+y" "$s0"
keys_case "Ctrl+Shift+Z redoes the remove" "ctrl+shift+z" "$s2"
keys_case "Ctrl+Z, then Home, Up, Left and Ctrl+Left at the start move nothing" \
  "ctrl+z Home Up Left ctrl+Left" "$s0"

# Enter shows the cell large, with its source photo's name; Escape closes it.
press Home Right Return
if large=$(x_wait_title "1.bmp, track 2" prefix); then
  pass "Enter shows cell 1 large"
  import -window "$large" "$artifacts/album-window-large.png"
  x_press "$large" Escape
  sleep 0.5
  [ -z "$(x_window "1.bmp, track 2" prefix)" ] && pass "Escape closes the large view" ||
    fail "the large view stays after Escape"
else
  fail "Enter showed nothing"
fi

echo "== Space plays the clip as the disc plays it"
rm -f "$played"
clip=0
while [ ! -e "$album/Files/$clip.wav" ]; do clip=$((clip + 1)); done
press Home $(for ((k = 0; k < clip; k++)); do echo Right; done) space
wait_file "$played"
sleep 1
# The clip's first 176,400 bytes, its header included, then silence.
expected_sound=$work/expected.raw
{ head -c 176400 "$album/Files/$clip.wav"
  size=$(stat -c %s "$album/Files/$clip.wav")
  [ "$size" -lt 176400 ] && head -c $((176400 - size)) /dev/zero | tr '\0' '\200'
} >"$expected_sound"
cmp -s "$played" "$expected_sound" &&
  pass "the samples played are the track's: the clip's first 4 seconds" ||
  fail "played $(stat -c %s "$played" 2>/dev/null) bytes, not the track's"
press Escape
kill -0 "$pid" && pass "Escape stops and the window stays open" ||
  fail "Escape ended the program"

echo "== Make, then the offer to remove old tracks"
# A bigger album made earlier left tracks 5 to 7 in CD.
bigger=$work/bigger
"$example" "$bigger" 7 >/dev/null && "$cli" make "$bigger" >/dev/null 2>&1 ||
  fail "the bigger album was not made"
cp "$bigger"/CD/5.bin "$bigger"/CD/6.bin "$bigger"/CD/7.bin "$album/CD/"
press ctrl+m
made=0
for _ in $(seq 60); do
  same_as_cli "$album" 6.bin 7.bin && { made=1; break; }
  sleep 1
done
[ "$made" = 1 ] &&
  pass "Make writes the image rovivar-cli make writes of the same Files" ||
  fail "the image differs from rovivar-cli make's"
kill -0 "$pid" && pass "the window stays open after Make" || fail "the program ended after Make"
import -window "$id" "$artifacts/album-window-made.png"
# The offer is the button right of Cancel.
height=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
xdotool mousemove --window "$id" 600 $((height - 8 - 15)) click 1
sleep 1
[ ! -e "$album/CD/6.bin" ] && [ ! -e "$album/CD/7.bin" ] && [ -e "$album/CD/5.bin" ] &&
  same_as_cli "$album" &&
  pass "the offer removes exactly the tracks the cue sheet does not name" ||
  fail "CD after the offer: $(ls "$album/CD")"
quit

echo "== 99 pictures: Make refuses, then makes the first 98 when asked"
full=$work/Full
"$example" "$full" 99 >/dev/null || exit 1
start "$full" || exit 1
press ctrl+m
sleep 2
[ -z "$(ls "$full/CD")" ] && pass "Make refuses a 99th picture and writes nothing" ||
  fail "Make wrote $(ls "$full/CD" | head -3) with 99 pictures"
height=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
xdotool mousemove --window "$id" 600 $((height - 8 - 15)) click 1
reference=$work/reference-full
mkdir -p "$reference/CD" && cp -r "$full/Files" "$reference/" &&
  rm "$reference/Files/98.bmp" "$reference/Files/98.wav"
"$cli" make "$reference" >/dev/null 2>&1 || fail "rovivar-cli make of 98 failed"
made=0
for _ in $(seq 60); do
  diff -r "$reference/CD" "$full/CD" >/dev/null 2>&1 && { made=1; break; }
  sleep 1
done
[ "$made" = 1 ] && [ -e "$full/Files/98.bmp" ] &&
  pass "the offer makes the first 98 as rovivar-cli makes them, the 99th kept in Files" ||
  fail "the image left out the 99th otherwise: $(ls "$full/CD" | wc -l) files"
quit
rm -rf "$full" "$reference"

echo "== an album another program changes: nothing is written meanwhile"
start "$album" || exit 1
before=$(order "$album")
"$lock_holder" "$album" change rovivar-cli prepare >"$work/held" &
holder=$!
for _ in $(seq 50); do grep -q held "$work/held" && break; sleep 0.1; done
press Home Delete
sleep 1
[ "$(order "$album")" = "$before" ] && kill -0 "$pid" &&
  pass "Delete while another program holds the album changes nothing" ||
  fail "Delete while held: $(order "$album")"
kill "$holder"
wait "$holder" 2>/dev/null
press ctrl+r Home Delete
expect_order "after Ctrl+R, Delete removes again" "$before" \
  "$(pick "$before" 1 2 3 4)"
press ctrl+z
quit

echo "== the album last opened, when none is named, at the size it had"
start "$album" || exit 1
xdotool windowsize --sync "$id" 700 600
sleep 0.5
quit
start || exit 1
[ "$(title)" = "Rovivar Album — Family" ] && pass "the last album opens again" ||
  fail "without an album: $(title)"
size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = 700x600 ] && pass "at the size it was closed at" || fail "size $size"
# Ctrl+O opens the system's folder picker, which Escape closes again.
press ctrl+o
if picker=$(x_wait_title "Open album" prefix); then
  pass "Ctrl+O opens the folder picker"
  x_press "$picker" Escape
  sleep 1
  # The window takes keys again, on the album it had.
  before=$(order "$album")
  keys_case "Escape in the picker leaves the album open: End, Delete remove its last" \
    "End Delete" "$(pick "$before" 0 1 2 3)"
  press ctrl+z
else
  fail "Ctrl+O opened no picker"
fi
quit

echo "== a photo named on the command line goes at the end of the last album"
before=$(order "$album")
start "$work"/sounds/*.jpg || exit 1
expect_order "the photo and the sound beside it are the last cell, as prepare makes them" \
  "$before" "$before$(order "$work/reference-sound")"
quit

echo "== no sound device: the window stays, nothing plays"
echo 'pcm.!default { type hw; card 99 }' >"$work/asound.conf"
start "$album" || exit 1
press Home space
kill -0 "$pid" && pass "Space without a sound device leaves the window open" ||
  fail "Space without a sound device ended the program"
quit

checks_end
