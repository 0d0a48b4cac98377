#!/usr/bin/env bash
# rovivar-cli.exe under Wine, held against the Linux build's rovivar-cli:
# the same command on the same album gives the same words (paths with
# either separator, lines ended either way), the same exit status and the
# same files, the contact sheet's pixels included; prepare's pictures and
# sounds, which the two builds' decoders make alike but not the same, are
# held against each other by tests/prepare_win32_test.cc. Then what the
# Windows build alone does: the subcommand it leaves out, and the sources
# it does not read, each said in one line with a failure's status.
# Usage: cli_wine_test.sh ROVIVAR_CLI_EXE LINUX_ROVIVAR_CLI EXAMPLE_ALBUM \
#   FIXTURES
# EXAMPLE_ALBUM is the Linux build's rovivar-example-album; FIXTURES the
# photos and sounds of tests/windows_fixtures.sh.
set -uo pipefail
exe=$1 cli=$2 example=$3 fixtures=$4

source "$(dirname "$0")/../fixtures/checks.sh"

for tool in wine ffmpeg convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is not installed; scripts/test.sh installs Wine," \
      "ffmpeg and imagemagick"
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each program works in a folder of its own on copies of the same albums,
# named alike, so that their words name the same paths.
mkdir "$work/linux" "$work/windows"
cd "$work" || exit 1

# Makes album $1 of $2 pictures in both folders.
album() {
  "$example" "linux/$1" "$2" >/dev/null || exit 1
  cp -r "linux/$1" windows/
}

# Runs rovivar-cli with the arguments after $1 in both folders: says
# whether both end with the same status, $1, and the same words; with
# `unordered` set, the same lines on standard error in any order, as
# prepare's threads finish them, each counted in turn ("k of n").
same() {
  local expected=$1
  shift
  (cd linux && "$cli" "$@" >../linux.out 2>../linux.err)
  linux_status=$?
  (cd windows && wine "$exe" "$@" >../windows.out 2>../windows.err)
  windows_status=$?
  for stream in out err; do
    tr -d '\r' <"windows.$stream" | tr '\\' / >"windows.$stream.read"
  done
  if [ -n "${unordered:-}" ]; then
    for err in linux.err windows.err.read; do
      sed -E 's/[0-9]+ of ([0-9]+): /k of \1: /' "$err" | sort -o "$err"
    done
  fi
  if [ "$linux_status" = "$expected" ] &&
    [ "$windows_status" = "$expected" ] &&
    cmp -s linux.out windows.out.read && cmp -s linux.err windows.err.read; then
    pass "rovivar-cli $*: exit $expected, the same words"
  else
    fail "rovivar-cli $*: exit $linux_status on Linux, $windows_status on" \
      "Windows; the words differ by:"
    diff linux.out windows.out.read
    diff linux.err windows.err.read
  fi
}

# Runs rovivar-cli.exe alone: it must end with status $1 and one line on
# standard error that holds $2, and nothing on standard output.
windows_only() {
  local expected=$1 says=$2
  shift 2
  (cd windows && wine "$exe" "$@" >../windows.out 2>../windows.err)
  windows_status=$?
  if [ "$windows_status" = "$expected" ] && [ ! -s windows.out ] &&
    [ "$(wc -l <windows.err)" = 1 ] && grep -qF "$says" windows.err; then
    pass "rovivar-cli.exe $*: exit $expected, \"$says\""
  else
    fail "rovivar-cli.exe $*: exit $windows_status, said:" \
      "$(cat windows.out windows.err)"
  fi
}

# The same bytes in both folders' file $1.
same_file() {
  cmp -s "linux/$1" "windows/$1" && pass "$1 is the same" ||
    fail "$1 differs"
}

echo "== the command line"
same 0 --version
same 0 make --help
same 0 prepare --help
same 0 check --help
same 2 --fast
same 2 make ""
same 2 preview album

echo "== make, then check finding the image clean"
album album 3
same 0 make album
for k in 0 1 2 3; do same_file "album/CD/$k.bin"; done
# A Windows make names the track files "k.BIN", as the window program does.
sed 's/\.bin BINARY/.BIN BINARY/' linux/album/CD/VEDA.cue |
  cmp -s - windows/album/CD/VEDA.cue && pass "the cue sheet names k.BIN" ||
  fail "the cue sheet: $(cat windows/album/CD/VEDA.cue)"
same 0 check album
# Each build reads the other's image as its own.
cp linux/album/CD/VEDA.cue windows/album/CD/VEDA.cue
same 0 check album

echo "== check of a stale image and a damaged one"
album stale 3
same 0 make stale
rm linux/stale/Files/2.bmp windows/stale/Files/2.bmp
same 0 check stale
# With the Linux make's sheet on both, so that both name the files k.bin.
album damaged 2
same 0 make damaged
cp linux/damaged/CD/VEDA.cue windows/damaged/CD/VEDA.cue
truncate -s 10 linux/damaged/CD/2.bin windows/damaged/CD/2.bin
truncate -s 700000 linux/damaged/CD/1.bin windows/damaged/CD/1.bin
same 1 check damaged
: >linux/damaged/CD/VEDA.cue
: >windows/damaged/CD/VEDA.cue
same 1 check damaged

echo "== check of a gap and a 16-bit clip"
album gaps 4
rm linux/gaps/Files/1.bmp windows/gaps/Files/1.bmp
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=1" -ac 1 \
  -ar 44100 -c:a pcm_s16le linux/gaps/Files/0.wav -y || exit 1
cp linux/gaps/Files/0.wav windows/gaps/Files/0.wav
same 1 check gaps
same 1 make gaps
[ ! -e windows/gaps/CD/VEDA.cue ] && pass "make that refuses writes nothing" ||
  fail "make that refuses wrote into CD"

echo "== preview: the sheet and the sounds"
same 0 preview album -o sheet.png --sounds sounds
for build in linux windows; do
  convert "$build/sheet.png" -depth 8 "gray:$build/sheet.gray" ||
    fail "the $build sheet does not decode"
done
same_file sheet.gray
for k in 01 02 03; do same_file "sounds/track$k.wav"; done

echo "== a folder named beyond ASCII"
album "albüm € ñ" 2
same 0 make "albüm € ñ"
same 0 check "albüm € ñ"
same 0 preview "albüm € ñ" -o "albüm € ñ/söund.png"
[ -s "windows/albüm € ñ/söund.png" ] && pass "the sheet has its name" ||
  fail "no söund.png"

echo "== prepare"
cp -r "$fixtures/photos" linux/photos
cp -r "$fixtures/photos" windows/photos
unordered=1 same 0 prepare photos -o prepared
(cd linux/prepared/Files && ls) >prepared.linux
(cd windows/prepared/Files && ls) >prepared.windows
cmp -s prepared.linux prepared.windows && pass "prepare writes the same files" ||
  fail "prepare writes other files: $(cat prepared.windows)"
unordered=1 same 1 prepare photos -o prepared
unordered=1 same 0 prepare photos -o "prepared ü" --make
# The command it shows to run next is quoted as cmd takes it.
(cd windows && wine "$exe" prepare photos -o "my album" --quiet \
  >../windows.out 2>/dev/null)
tr -d '\r' <windows.out | grep -qxF 'next: rovivar-cli make "my album"' &&
  pass "the next command is quoted for cmd" ||
  fail "the next command: $(cat windows.out)"
same 0 check "prepared ü"
for bad in "bad picture" "bad sound"; do
  cp -r "$fixtures/$bad" "windows/$bad"
  (cd windows && wine "$exe" prepare "$bad" -o prepared --force \
    >../windows.out 2>../windows.err)
  windows_status=$?
  [ "$windows_status" = 1 ] && grep -qF "$bad" windows.err &&
    (cd windows/prepared/Files && ls) | cmp -s - prepared.linux &&
    pass "prepare of a $bad names it and leaves Files as it was" ||
    fail "prepare of a $bad: exit $windows_status, $(cat windows.err)"
done
# With -k the sound that cannot be used is left out, its picture written.
(cd windows && wine "$exe" prepare "bad sound" -o kept -k \
  >../windows.out 2>../windows.err)
windows_status=$?
[ "$windows_status" = 1 ] && [ "$(cd windows/kept/Files && ls)" = 0.bmp ] &&
  tr -d '\r' <windows.out | tail -n 1 |
  grep -qF "; left out 1 sound that cannot be used" &&
  pass "prepare -k leaves out a bad sound, writes the rest and exits 1" ||
  fail "prepare -k: exit $windows_status, $(cat windows.out windows.err)"
# A Live Photo whose sound is off, and its export: one picture, no clip.
cp -r "$fixtures/live photo" linux/
cp -r "$fixtures/live photo" windows/
unordered=1 same 0 prepare "live photo" -o live
[ "$(cd windows/live/Files && ls)" = 0.bmp ] &&
  pass "a Live Photo without sound is one picture without a clip" ||
  fail "a Live Photo gives $(cd windows/live/Files && ls)"

echo "== what the Windows build leaves out"
windows_only 1 "extract is not in the Windows build" extract album -o x
windows_only 1 "extract is not in the Windows build" extract --help
windows_only 1 "burn is not in the Windows build" burn album --simulate
(cd windows && wine "$exe" --help >../windows.out 2>&1)
grep -qE '^  (extract|burn) ' windows.out &&
  fail "--help offers extract or burn, which the build does not do" ||
  pass "--help offers make, prepare, check and preview alone"
# A cue sheet the album maker did not write, and a disc: named, one line
# for the reason after the failure's own.
printf 'FILE "a.bin" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n' \
  >windows/other.cue
(cd windows && wine "$exe" preview other.cue -o x.png >../windows.out \
  2>../windows.err)
windows_status=$?
[ "$windows_status" = 1 ] && [ ! -e windows/x.png ] &&
  grep -qF "not a cue sheet the album maker wrote" windows.err &&
  pass "another cue sheet is refused" ||
  fail "another cue sheet: exit $windows_status, $(cat windows.err)"
(cd windows && wine "$exe" preview --disc album -o x.png >../windows.out \
  2>../windows.err)
windows_status=$?
[ "$windows_status" = 1 ] && grep -qF "not in the Windows build" windows.err &&
  pass "--disc is refused" ||
  fail "--disc: exit $windows_status, $(cat windows.err)"

echo "== Windows' own separator and words"
# Paths in messages with the backslash, system reasons in the system's
# words alone, not also in the C library's.
(cd windows && wine "$exe" prepare photos -o prepared >../windows.out \
  2>../windows.err)
grep -qF 'prepared\Files already holds' windows.err &&
  pass "the folder that holds files is named with a backslash" ||
  fail "the folder that holds files: $(cat windows.err)"
(cd windows && wine "$exe" check nothere >../windows.out 2>../windows.err)
! grep -qF "No such file or directory" windows.out windows.err &&
  grep -qF "File not found" windows.out &&
  pass "a missing folder is told in the system's words" ||
  fail "a missing folder: $(cat windows.out windows.err)"

checks_end
