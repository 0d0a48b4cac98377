#!/usr/bin/env bash
# The window program in a real X server, used as a person would: find the
# window, press keys, click, read the message box. Starts its own Xvfb
# with a window manager, which gives the keyboard focus as on a desktop.
# Usage: main_window_test.sh PROGRAM ROVIVAR_CLI EXAMPLE_ALBUM ARTIFACTS [wine]
# PROGRAM is the Linux rovivar, or with "wine" the Windows rovivar.exe.
# Both take drops, from ROVIVAR_XDND_DROP (tests/xdnd_drop) with photos
# from ROVIVAR_EXAMPLE_PHOTOS (rovivar-example-photos).
set -uo pipefail
rovivar=$1 cli=$2 example=$3 artifacts=$4 wine=${5:-}
program=$(basename "$rovivar")

source "$(dirname "$0")/../fixtures/checks.sh"
source "$(dirname "$0")/../fixtures/x_session.sh"
x_need_tools "$x_tools and Wine" xdotool xwininfo import ${wine:+"$wine"} || exit 1

work=$(mktemp -d)
mkdir -p "$artifacts"
trap 'x_session_end "$work" $wine' EXIT
x_session_start "$work" || exit 1

# An album folder with the program beside Files and CD.
album() {
  local dir=$work/$1 pictures=$2
  "$example" "$dir" "$pictures" || exit 1
  cp "$rovivar" "$dir/"
  echo "$dir"
}

# Starts the program of folder $1; sets pid.
start() {
  (cd "$1" && exec $wine "./$program") &
  pid=$!
}

# Motif's hints as Wine gives a Win32 window with a caption and a system
# menu: functions move and close; decorations border, title and menu; no
# minimize, no maximize. Sets hints.
close_box_only() {
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS)
  [ "${hints#*= }" = "0x3, 0x24, 0x1a, 0x0, 0x0" ]
}

click_convert() {  # the middle of the button, in the window's coordinates
  xdotool mousemove --window "$1" 96 38 click 1
}

# The image rovivar-cli makes of the same Files folder; on Windows the cue
# sheet names the files "k.BIN".
same_as_cli() {
  local dir=$1 reference=$work/reference-$RANDOM
  mkdir -p "$reference/CD" && cp -r "$dir/Files" "$reference/"
  "$cli" "$reference" >/dev/null 2>&1 || return 1
  [ -n "$wine" ] && sed -i 's/\.bin BINARY/.BIN BINARY/' "$reference/CD/VEDA.cue"
  diff -r "$reference/CD" "$dir/CD" >/dev/null
}

# Clicks in the window of the program just started, which must make the
# image of album $1 and end; $2 says how it was started.
click_makes_album() {
  if id=$(x_wait_title "Rovivar Album Maker"); then
    click_convert "$id"
    x_wait_exit
    [ "$status" = 0 ] && same_as_cli "$1" &&
      pass "$2 makes the image there" || fail "$2: status $status"
  else
    fail "no window for $2"
  fi
}

# Runs the program with the arguments after $1: it must end at once with
# status $1, "rovivar: ..." on stderr. A window would wait for a click, and
# the timeout end it with 124.
check_exit() {
  local expected=$1
  shift
  timeout 10 "$rovivar" "$@" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = "$expected" ] && [ ! -s "$work/out" ] &&
    grep -q '^rovivar: ' "$work/err" &&
    pass "rovivar $*: exit $status and a message" ||
    fail "rovivar $*: exit $status, said: $(cat "$work/out" "$work/err")"
}

echo "== the window, the keyboard and a click"
dir=$(album three 3)
start "$dir"
if id=$(x_wait_title "Rovivar Album Maker"); then
  pass "window titled \"Rovivar Album Maker\""
  size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$size" = 200x81 ] && pass "client area 200 x 81" || fail "client area is $size"
  close_box_only "$id" && pass "the window asks for the close box only" ||
    fail "window hints: $hints"
  if [ -z "$wine" ]; then
    # The program's name, and the class the desktop entry names as
    # StartupWMClass (FLTK writes the name capitalized as the class).
    class=$(xprop -id "$id" WM_CLASS)
    startup=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../packaging/rovivar.desktop")
    [ "${class#*= }" = "\"rovivar\", \"$startup\"" ] &&
      pass "the window's class is $startup, as the desktop entry says" ||
      fail "window class: $class, desktop entry: $startup"
  fi
  import -window "$id" "$artifacts/$program.png" || fail "no screenshot"
  x_press "$id" Return space
  sleep 0.5
  [ -z "$(ls "$dir/CD")" ] && kill -0 "$pid" 2>/dev/null &&
    pass "Return and Space before Tab start no run" || fail "a key started a run before Tab"
  click_convert "$id"
  x_wait_exit
  [ "$status" = 0 ] && pass "a click makes the album and ends with 0" || fail "exit status $status"
  same_as_cli "$dir" && pass "the image equals rovivar-cli's" || fail "the image differs from rovivar-cli's"
else
  fail "no window \"Rovivar Album Maker\""
fi

echo "== the close box ends the program"
dir=$(album closed 1)
start "$dir"
if id=$(x_wait_title "Rovivar Album Maker"); then
  x_press "$id" alt+F4  # the window manager's close, as from the close box
  x_wait_exit
  [ "$status" = 0 ] && [ -z "$(ls "$dir/CD")" ] &&
    pass "closing ends the program, nothing written" || fail "close: status $status"
fi

echo "== a failed run, then a second click"
dir=$(album nocd 2)
rmdir "$dir/CD"
start "$dir"
if id=$(x_wait_title "Rovivar Album Maker"); then
  click_convert "$id"
  if box=$(x_wait_title "Rovivar"); then
    pass "the message box \"Rovivar\" appears"
    close_box_only "$box" && pass "the box asks for the close box only" ||
      fail "box hints: $hints"
    import -window "$box" "$artifacts/$program-message_box.png"
    x_press "$box" Return
    sleep 0.5
    [ -z "$(x_window Rovivar)" ] && pass "OK closes the box" || fail "the box stays"
    kill -0 "$pid" 2>/dev/null && [ -n "$(x_window "Rovivar Album Maker")" ] &&
      pass "the window waits" || fail "the window is gone"
    import -window "$id" "$artifacts/$program-after_failure.png"
    mkdir "$dir/CD"
    click_convert "$id"
    x_wait_exit
    [ "$status" = 0 ] && same_as_cli "$dir" &&
      pass "a second click makes the album" || fail "second run: status $status"
  else
    fail "no message box"
    kill "$pid"
  fi
fi

echo "== the keyboard after a failed run"
# The box closed with the keyboard, the focus must be back on the button:
# Return and Space try again, and Tab moves between panel and button.
dir=$(album keys 1)
rmdir "$dir/CD"
start "$dir"
# The keys given to the window must bring up the failure's box, which
# Return then closes.
key_fails() {
  x_press "$id" "$@"
  box=$(x_wait_title "Rovivar") && x_press "$box" Return && sleep 0.5 &&
    [ -z "$(x_window Rovivar)" ]
}
if id=$(x_wait_title "Rovivar Album Maker"); then
  key_fails Tab Return && pass "Tab and Return run the album, which fails" ||
    fail "no failure's box from Tab and Return"
  key_fails Return && pass "Return after the box tries again" ||
    fail "Return after the box does nothing"
  key_fails space && pass "Space after the box tries again" ||
    fail "Space after the box does nothing"
  import -window "$id" "$artifacts/$program-focus_after_failure.png"
  x_press "$id" Tab Return space
  sleep 1
  [ -z "$(x_window Rovivar)" ] && kill -0 "$pid" 2>/dev/null &&
    pass "Tab after the box moves the focus to the panel" ||
    fail "Return or Space after Tab started a run"
  mkdir "$dir/CD"
  x_press "$id" Tab Return
  x_wait_exit
  [ "$status" = 0 ] && same_as_cli "$dir" &&
    pass "Tab back to the button and Return make the album" ||
    fail "Tab and Return after the box: status $status"
else
  fail "no window for the keyboard after a failure"
fi

echo "== a program folder with spaces and letters beyond ASCII"
dir=$(album "Zoë Альбом 写真" 2)
start "$dir"
if id=$(x_wait_title "Rovivar Album Maker"); then
  x_press "$id" Tab Return
  x_wait_exit
  [ "$status" = 0 ] && same_as_cli "$dir" &&
    pass "Tab and Return make the album there" || fail "status $status in $dir"
fi

echo "== clicks and keys during a run start no second run"
dir=$(album busy 1)
# The run waits at its first track, a FIFO, until the test reads it, and
# then fails at the filler.
mkfifo "$dir/CD/0.bin"
ln -s /dev/full "$dir/CD/1.bin"
start "$dir"
if id=$(x_wait_title "Rovivar Album Maker"); then
  click_convert "$id"
  sleep 0.3
  xdotool click --repeat 3 --delay 50 1
  x_press "$id" Tab Return
  timeout 30 cat "$dir/CD/0.bin" >/dev/null
  if box=$(x_wait_title "Rovivar"); then
    x_press "$box" Return
    sleep 1.5
    [ -z "$(x_window Rovivar)" ] && kill -0 "$pid" 2>/dev/null &&
      pass "no second run after the failure" ||
      fail "input given during the run started another run"
  else
    fail "no message box"
  fi
  kill "$pid" 2>/dev/null
fi

if [ -z "$wine" ]; then
  echo "== rovivar ALBUM, and a link to the program beside an album"
  dir=$work/named
  "$example" "$dir" 2 || exit 1
  (cd "$work" && exec "$rovivar" "$dir/") &
  pid=$!
  click_makes_album "$dir" "rovivar ALBUM from another folder"
  # The link's own folder is the album, not the program's.
  dir=$work/linked
  "$example" "$dir" 1 || exit 1
  ln -s "$rovivar" "$dir/$program"
  (cd "$work" && exec "$dir/$program") &
  pid=$!
  click_makes_album "$dir" "a link to the program in an album"

  echo "== mistakes on the command line end before any window"
  touch "$work/file"
  check_exit 2 -x
  check_exit 2 a b
  check_exit 2 ""
  check_exit 1 "$work/missing"
  check_exit 1 "$work/file"
  timeout 10 "$rovivar" --version >/dev/full 2>"$work/err"
  status=$?
  [ "$status" = 1 ] && grep -q '^rovivar: ' "$work/err" &&
    pass "--version into a full disk fails" || fail "--version >/dev/full: exit $status"
fi

if [ -n "$wine" ]; then
  echo "== photos named on the command line, as Explorer passes a drop on the icon"
  photos=${ROVIVAR_EXAMPLE_PHOTOS:?}
  "$photos" "$work/photos" 3 >/dev/null || exit 1
  dir=$work/opened
  mkdir "$dir"
  cp "$rovivar" "$dir/"
  (cd "$dir" && exec $wine "./$program" "$(winepath -w "$work/photos")") &
  pid=$!
  if id=$(x_wait_title "Rovivar Album Maker"); then
    for _ in $(seq 600); do [ -e "$dir/Files/2.bmp" ] && break; sleep 0.1; done
    sleep 1
    [ -e "$dir/Files/2.bmp" ] && [ -e "$dir/Files/0.wav" ] &&
      [ ! -e "$dir/Files/3.bmp" ] && [ -z "$(x_window Rovivar)" ] &&
      pass "the photos became Files" || fail "Files: $(ls "$dir/Files" 2>&1)"
    click_makes_album "$dir" "a click after the photos were prepared"
  else
    fail "no window for photos on the command line"
  fi
fi

echo "== photos dropped on the window"
# Under Wine a drop from X reaches the program as WM_DROPFILES.
xdnd_drop=${ROVIVAR_XDND_DROP:?} photos=${ROVIVAR_EXAMPLE_PHOTOS:?}
source "$(dirname "$0")/../fixtures/file_uri.sh"
drop() {  # drops the paths after $1 on the middle of window $1
  local id=$1 uris=() path
  shift
  for path in "$@"; do uris+=("$(uri "$path")"); done
  "$xdnd_drop" "$id" 100 40 "${uris[@]}"
}
next_box() {  # waits up to 60 s for a box "Rovivar" other than $1
  local box
  for _ in $(seq 600); do
    box=$(x_window Rovivar)
    [ -n "$box" ] && [ "$box" != "$1" ] && { echo "$box"; return 0; }
    sleep 0.1
  done
  return 1
}
# Starts the program on album $1: on Linux named on its command line,
# under Wine as a copy in it.
launch() {
  if [ -n "$wine" ]; then
    cp "$rovivar" "$1/"
    start "$1"
  else
    "$rovivar" "$1" &
    pid=$!
  fi
}
# Files $2 holds what rovivar-cli prepare made in $1: byte for byte on
# Linux; under Wine, whose decoders differ in the last bits, the same
# files (the unit tests under Wine compare their pictures and sounds).
same_prepared() {
  if [ -n "$wine" ]; then
    [ "$(ls "$1")" = "$(ls "$2")" ]
  else
    diff -r "$1" "$2" >/dev/null
  fi
}
# The window's picture now is the one it showed at its start.
looks_as_at_start() {
  import -window "$1" "$work/now.png" &&
    [ "$(compare -metric AE "$work/start.png" "$work/now.png" null: 2>&1)" = 0 ]
}
# The photos, with a sound beside some, in a folder whose name needs
# escapes; and one more picture with its sound, dropped beside it.
inputs="$work/Zoë's photos 100%"
"$photos" "$inputs" 3 >/dev/null || exit 1
"$photos" "$work/more" 2 >/dev/null || exit 1
extra=("$work/more/IMG_1001.jpg" "$work/more/IMG_1001.wav")
reference=$work/prepared
# The window takes what is dropped in the order of the names, IMG_1001
# before Zoë's, whatever order the drop hands them over in.
"$cli" prepare "${extra[@]}" "$inputs" -o "$reference" >/dev/null 2>&1 ||
  exit 1

dir=$work/dropped
mkdir "$dir"
launch "$dir"
if id=$(x_wait_title "Rovivar Album Maker"); then
  import -window "$id" "$work/start.png"
  drop "$id" "$inputs" "${extra[@]}" && pass "the window takes the drop" ||
    fail "the drop: status $?"
  import -window "$id" "$artifacts/$program-preparing.png"
  wait_file "$dir/Files" && sleep 0.5
  same_prepared "$reference/Files" "$dir/Files" &&
    pass "Files is what rovivar-cli prepare makes of the same inputs" ||
    fail "the dropped Files differs from rovivar-cli prepare's"
  [ -d "$dir/CD" ] && pass "the drop made the CD folder" || fail "no CD folder"
  looks_as_at_start "$id" && pass "the caption reads Make Album again" ||
    fail "the window looks other than at its start"
  click_convert "$id"
  x_wait_exit
  [ "$status" = 0 ] && same_as_cli "$dir" &&
    pass "a click then makes the album" || fail "click after the drop: status $status"
else
  fail "no window for the drop"
fi

# Answered No, then Yes; then a bad picture after Yes, left out on Yes
# (as prepare -k leaves it out) and on No leaving Files as it was.
dir=$(album replaced 2)
cp -r "$dir/Files" "$work/before"
printf 'not a picture\n' >"$work/bad.png"
launch "$dir"
if id=$(x_wait_title "Rovivar Album Maker"); then
  drop "$id" "$inputs"
  if box=$(x_wait_title "Rovivar"); then
    import -window "$box" "$artifacts/$program-replace_question.png"
    x_press "$box" Return
    sleep 1
    [ -z "$(x_window Rovivar)" ] && diff -r "$work/before" "$dir/Files" >/dev/null &&
      pass "No leaves Files byte for byte" || fail "No changed Files"
  else
    fail "no question before replacing Files"
  fi
  "$cli" prepare "$inputs" "$work/bad.png" -k -o "$work/kept" >/dev/null 2>&1
  drop "$id" "$inputs" "$work/bad.png"
  if box=$(x_wait_title "Rovivar"); then
    x_press "$box" Tab space  # Yes, replace
    if box=$(next_box "$box"); then
      import -window "$box" "$artifacts/$program-leave_out_question.png"
      x_press "$box" Tab space  # Yes, leave it out
      wait_file "$dir/Files/2.bmp" && sleep 0.5
      [ -z "$(x_window Rovivar)" ] && same_prepared "$work/kept/Files" "$dir/Files" &&
        pass "Yes leaves a bad picture out, as prepare -k does" ||
        fail "Yes to leaving out a bad picture gave another Files"
    else
      fail "no question whether to leave out a bad picture"
    fi
  else
    fail "no question before replacing Files"
  fi
  rm -rf "$dir/Files" && cp -r "$work/before" "$dir/Files"
  drop "$id" "$inputs" "$work/bad.png"
  if box=$(x_wait_title "Rovivar"); then
    x_press "$box" Tab space  # Yes, replace
    if box=$(next_box "$box"); then
      x_press "$box" Return  # No, do not leave it out
      sleep 1
      [ -z "$(x_window Rovivar)" ] && diff -r "$work/before" "$dir/Files" >/dev/null &&
        pass "No to leaving out a bad picture leaves Files as it was" ||
        fail "No to leaving out a bad picture changed Files"
    else
      fail "no question whether to leave out a bad picture"
    fi
  else
    fail "no question before replacing Files"
  fi
  "$cli" prepare "$inputs" -o "$work/yes" >/dev/null 2>&1 || exit 1
  drop "$id" "$inputs"
  if box=$(x_wait_title "Rovivar"); then
    x_press "$box" Tab space
    wait_file "$dir/Files/2.bmp" && sleep 0.5
    [ -z "$(x_window Rovivar)" ] && same_prepared "$work/yes/Files" "$dir/Files" &&
      pass "Yes replaces Files" || fail "Yes did not replace Files"
  else
    fail "no question before replacing Files"
  fi
  kill "$pid" 2>/dev/null
else
  fail "no window for the drops on a full Files"
fi

checks_end
