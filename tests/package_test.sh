#!/usr/bin/env bash
# The release packages as a user gets them. The Debian package: its fields,
# its files, lintian, the manual pages against the programs' own help; then
# installed with apt-get into a clean Debian 12 root that has never built
# the project, where the installed programs make an album from the command
# line and from the window started as the desktop entry says, and prepare
# and preview one from photos. The Windows zip: its files, their line ends,
# and its program making an album under Wine.
# Usage: package_test.sh DIST HOST_BUILD
# DIST holds what scripts/package.sh made; HOST_BUILD is a Linux build
# folder whose rovivar-cli, rovivar-example-album and rovivar-example-photos
# make the albums, the photos and the images to compare with. Runs as root
# (debootstrap, chroot, mounts).
# The root is made once in $ROVIVAR_DEBIAN_ROOT (build-package/debian-root)
# and kept; each run installs into a throwaway overlay of it.
set -uo pipefail

failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
check() {  # check WHAT COMMAND...: passes when the command succeeds
  local what=$1
  shift
  if "$@" >"$log" 2>&1; then
    pass "$what"
  else
    fail "$what"
    cat "$log"
  fi
}
finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}

# Starts "$@" in folder $1, clicks "Make Album" once its window shows, and
# waits for the program to end with status 0 (30 s each, as Wine is slow).
click_make_album() {
  local dir=$1 pid id=""
  shift
  (cd "$dir" && exec "$@") &
  pid=$!
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name '^Rovivar Album Maker$' \
      2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    echo "no window \"Rovivar Album Maker\""
    kill "$pid" 2>/dev/null
    return 1
  fi
  xdotool mousemove --window "$id" 96 38 click 1  # the button's middle
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "still running 30 s after the click"
    kill "$pid"
    return 1
  fi
  wait "$pid"
}

# Inside the root: install the package as a user would, then use it.
# /test holds the package, the album Files and the reference image.
inside() {
  cd /test || exit 1
  log=/test/check.log
  export DEBIAN_FRONTEND=noninteractive
  timeout 600 apt-get update -q >apt.log 2>&1
  if ! timeout 600 apt-get install -y -q ./rovivar_*.deb >>apt.log 2>&1; then
    tail -n 20 apt.log
    fail "apt-get install ./$(basename ./rovivar_*.deb)"
    finish
    return
  fi
  pass "apt-get install ./$(basename ./rovivar_*.deb) in a clean root"
  local version
  version=$(dpkg-query -W -f='${Version}' rovivar)
  check "rovivar-cli --version says $version" \
    [ "$(rovivar-cli --version)" = "rovivar-cli $version" ]
  check "rovivar --version says $version" \
    [ "$(rovivar --version)" = "rovivar $version" ]
  for page in rovivar-cli rovivar; do
    check "man -w $page finds its page" \
      [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ]
    check "man $page shows the page of $version" \
      grep -q "rovivar $version" <(man -P cat "$page" 2>&1)
  done

  mkdir -p cli/CD && cp -r Files cli/
  check "rovivar-cli make makes the album" rovivar-cli make cli
  check "the image equals the host build's" diff -r reference cli/CD

  # The pictures module, opened where the package installs it.
  check "rovivar-cli prepare makes an album of a JPEG, its sound and a PNG" \
    rovivar-cli prepare photos -o prepared --make
  check "the prepared album holds 2 pictures and a clip" \
    [ "$(cd prepared/Files && echo *)" = "0.bmp 0.wav 1.bmp" ]
  check "rovivar-cli preview draws its contact sheet" \
    rovivar-cli preview prepared -o sheet.png
  check "the sheet is a PNG" [ "$(head -c 4 sheet.png | tail -c 3)" = PNG ]

  # As a file manager's "Open With" does: the desktop entry's Exec line
  # with the folder for %f.
  mkdir -p window/CD && cp -r Files window/
  local words command=()
  read -ra words < <(sed -n 's/^Exec=//p' \
    /usr/share/applications/rovivar.desktop)
  for word in "${words[@]}"; do
    [ "$word" = %f ] && word=/test/window
    command+=("$word")
  done
  source tools/x_session.sh
  if x_session_start /test; then
    check "\"${command[*]}\" opens the window and a click makes the album" \
      click_make_album / "${command[@]}"
    check "the window's image equals the host build's" \
      diff -r reference window/CD
    x_session_stop
  else
    fail "no X server in the root"
  fi
  finish
}

if [ "${1:-}" = inside ]; then
  inside
  exit
fi

dist=$1 host=$2
here=$(cd "$(dirname "$0")" && pwd)
cli=$host/rovivar-cli example=$host/rovivar-example-album
photos=$host/rovivar-example-photos
for tool in dpkg-deb lintian mandoc desktop-file-validate appstreamcli \
    identify debootstrap unshare unzip Xvfb xdotool wine; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is not installed; scripts/test.sh installs the tools"
    exit 1
  fi
done
if [ "$(id -u)" -ne 0 ]; then
  echo "FAIL: the packages' test runs as root (debootstrap, chroot, mounts)"
  exit 1
fi
deb=$(ls "$dist"/rovivar_*_amd64.deb) || exit 1
zip=$(ls "$dist"/rovivar-*-win32.zip) || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/check.log

# An album's Files and the image the host build makes of it; on Windows the
# cue sheet names the files "k.BIN".
"$example" "$work/album" 3 >/dev/null || exit 1
# A camera's photos, one with a sound, for prepare in the root.
"$photos" "$work/photos" 2 || exit 1
"$cli" "$work/album" >/dev/null 2>&1 || exit 1
cp -r "$work/album/CD" "$work/reference-win32"
sed -i 's/\.bin BINARY/.BIN BINARY/' "$work/reference-win32/VEDA.cue"

echo "== the Debian package"
version=$(dpkg-deb -f "$deb" Version)
check "the package's file is named for its version $version" \
  [ "$(basename "$deb")" = "rovivar_${version}_amd64.deb" ]
check "section graphics" [ "$(dpkg-deb -f "$deb" Section)" = graphics ]
for field in Maintainer Homepage Description; do
  check "a $field field" [ -n "$(dpkg-deb -f "$deb" "$field")" ]
done
check "dependencies from the programs' libraries" \
  grep -q 'libc6 (>=' <(dpkg-deb -f "$deb" Depends)
lintian "$deb" >"$work/lintian.log" 2>&1
sed -n '/^[EW]: /p' "$work/lintian.log"
check "lintian reports no error" \
  test -z "$(sed -n '/^E: /p' "$work/lintian.log")"

files=$work/deb
dpkg-deb -x "$deb" "$files"
share=$files/usr/share
for path in usr/bin/rovivar-cli usr/bin/rovivar \
    usr/lib/x86_64-linux-gnu/rovivar/rovivar-pictures.so \
    usr/share/doc/rovivar/README.md usr/share/doc/rovivar/copyright \
    usr/share/doc/rovivar/changelog.gz; do
  check "$path" [ -s "$files/$path" ]
done
for size in 16 32 48 128 256; do
  icon=$share/icons/hicolor/${size}x$size/apps/rovivar.png
  check "the ${size} x $size icon" \
    [ "$(identify -format '%m %wx%h' "$icon" 2>&1)" = "PNG ${size}x$size" ]
done

# Each subcommand and option the program's help names, in the page.
covered() {  # covered PAGE_TEXT PROGRAM [SUBCOMMAND]
  local text=$1 program=$2
  shift 2
  "$files/usr/bin/$program" "$@" --help |
    grep -oE '(^|[ ,])--?[a-z][a-z-]*' | sed 's/^[ ,]//' | sort -u |
    while read -r option; do
      grep -qF -- "$option" "$text" ||
        { echo "not in the page: $option"; return 1; }
    done
}
for program in rovivar-cli rovivar; do
  page=$share/man/man1/$program.1.gz
  check "mandoc -T lint $program.1" test -z "$(mandoc -T lint "$page" 2>&1)"
  text=$work/$program.txt
  mandoc -T ascii "$page" | sed 's/.\x08//g' >"$text"
  check "$program.1 is the page of $version" grep -q "rovivar $version" "$text"
  check "$program.1 covers the options of $program --help" \
    covered "$text" "$program"
done
for command in $("$files/usr/bin/rovivar-cli" --help |
    sed -n '/^Subcommands:/,/^$/p' | awk 'NR > 1 && NF {print $1}'); do
  check "rovivar-cli.1 covers $command and its options" \
    covered "$work/rovivar-cli.txt" rovivar-cli "$command"
done

desktop=$share/applications/rovivar.desktop
check "desktop-file-validate rovivar.desktop" desktop-file-validate "$desktop"
for line in 'Exec=rovivar %f' 'MimeType=inode/directory;' 'NoDisplay=true' \
    'Icon=rovivar'; do
  check "rovivar.desktop: $line" grep -qxF "$line" "$desktop"
done
metainfo=$(ls "$share"/metainfo/*.metainfo.xml)
check "appstreamcli validate $(basename "$metainfo")" \
  appstreamcli validate --no-net "$metainfo"
check "the metainfo's release is $version" \
  grep -q "<release version=\"$version\"" "$metainfo"

echo "== installed in a clean Debian 12 root"
root=${ROVIVAR_DEBIAN_ROOT:-$here/../build-package/debian-root}
# The clean root: Debian 12's minimal system from the host's mirror, with
# the X server, window manager, xdotool and man-db the test uses. Each step
# has its own mount namespace: nothing mounted there outlives it.
make_root() {
  local new=$root.new mirror
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources \
    2>/dev/null | head -n 1)
  rm -rf "$new"
  timeout 900 unshare --mount debootstrap --variant=minbase bookworm "$new" \
    "${mirror:-http://deb.debian.org/debian}" || return 1
  timeout 900 unshare --mount --pid --fork --kill-child chroot "$new" \
    /bin/sh -c 'mount -t proc proc /proc &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        --no-install-recommends man-db xvfb xfonts-base openbox x11-utils \
        xdotool && apt-get clean' || return 1
  mv "$new" "$root"
}
if [ ! -f "$root/etc/debian_version" ] && ! make_root >"$work/root.log" 2>&1
then
  tail -n 20 "$work/root.log"
fi
if [ -f "$root/etc/debian_version" ]; then
  test_dir=$work/test
  mkdir -p "$test_dir/tests" "$test_dir/tools" "$work/upper" "$work/overlay" \
    "$work/merged"
  cp "$deb" "$test_dir/"
  cp -r "$work/album/Files" "$work/photos" "$test_dir/"
  cp -r "$work/album/CD" "$test_dir/reference"
  cp "$0" "$test_dir/tests/package_test.sh"
  cp "$here/../tools/x_session.sh" "$test_dir/tools/"
  # A private mount and process namespace: the mounts and every process
  # started in the root end with it, however the test ends.
  timeout 1200 unshare --mount --pid --fork --kill-child /bin/bash -c '
    set -e
    root=$1 work=$2 merged=$2/merged
    mount -t overlay overlay \
      -o "lowerdir=$root,upperdir=$work/upper,workdir=$work/overlay" "$merged"
    mount -t proc proc "$merged/proc"
    mount --rbind /dev "$merged/dev"
    mount -t tmpfs tmpfs "$merged/tmp"
    cp /etc/resolv.conf "$merged/etc/resolv.conf"
    mkdir "$merged/test"
    mount --bind "$work/test" "$merged/test"
    exec chroot "$merged" /bin/bash /test/tests/package_test.sh inside
  ' - "$root" "$work" | tee "$work/inside.log"
  passes=$((passes + $(grep -c '^ok: ' "$work/inside.log")))
  failures=$((failures + $(grep -c '^FAIL: ' "$work/inside.log")))
  grep -q ' passed, ' "$work/inside.log" ||
    fail "the test in the root ended early"
else
  fail "no Debian 12 root: debootstrap failed"
fi

echo "== the Windows zip"
folder=rovivar-$version-win32
check "the zip is named for $version" [ "$(basename "$zip")" = "$folder.zip" ]
unzip -q "$zip" -d "$work/zip"
check "it holds $folder/ rovivar.exe, README.txt and LICENSE.txt" [ \
  "$(cd "$work/zip" && find . -type f | sort | tr '\n' ' ')" = \
  "./$folder/LICENSE.txt ./$folder/README.txt ./$folder/rovivar.exe " ]
top=$work/zip/$folder
for text in README.txt LICENSE.txt; do
  check "$text has CR LF line ends" \
    test -z "$(grep -v $'\r$' "$top/$text" | head -n 1)"
done
check "LICENSE.txt is LICENSE" cmp -s <(tr -d '\r' <"$top/LICENSE.txt") \
  "$here/../LICENSE"
check "README.txt is of $version" grep -q "Rovivar Album Maker $version" \
  "$top/README.txt"

export WINEPREFIX=${WINEPREFIX:-$here/../build-package/wine} WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  env -u DISPLAY wineboot -i >/dev/null 2>&1
  wineserver -w
fi
source "$here/../tools/x_session.sh"
mkdir -p "$work/x" "$top/CD" && cp -r "$work/album/Files" "$top/"
if x_session_start "$work/x"; then
  check "rovivar.exe from the zip makes the album beside it under Wine" \
    click_make_album "$top" wine ./rovivar.exe
  check "its image equals the Linux one (but for .BIN)" \
    diff -r "$work/reference-win32" "$top/CD"
  wineserver -k 2>/dev/null
  x_session_stop
else
  fail "no X server for Wine"
fi
finish
