#!/usr/bin/env bash
# The release packages as a user gets them. The Debian package: its fields,
# its files, lintian, the manual pages against the programs' own help; then
# installed with apt-get into a clean Debian 12 root that has never built
# the project, where the installed programs make an album from the command
# line and from the album window started as the desktop entry says, and prepare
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
not_in() {  # not_in PATTERN FILE: no line of FILE matches the ERE
  ! grep -qE -- "$1" "$2"
}
finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}

# window_makes_album DIR TITLE ACTION COMMAND...: starts COMMAND in folder
# DIR; once a window whose title matches the regular expression TITLE
# shows, runs ACTION with its id, and waits up to 60 s for the program to
# end with status 0 (Wine is slow; the album window ends once its album
# is made).
window_makes_album() {
  local dir=$1 title=$2 action=$3 pid id="" work_err
  work_err=$(mktemp)
  shift 3
  (cd "$dir" && exec "$@" 2>"$work_err") &
  pid=$!
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    echo "no window \"$title\"; the program said:"
    cat "$work_err"
    kill "$pid" 2>/dev/null
    return 1
  fi
  "$action" "$id"
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "still running 60 s after $action"
    kill "$pid"
    return 1
  fi
  wait "$pid"
}
# The one-button window: a click on "Make Album".
click_make() { xdotool mousemove --window "$1" 96 38 click 1; }
# The album window: Ctrl+M makes the album, Ctrl+Q closes the window.
keys_make() {
  sleep 0.5
  xdotool windowactivate --sync "$1"
  xdotool key ctrl+m ctrl+q
}

# Whether a package matching PATTERN is installed.
installed() {
  dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null | grep -qx installed
}
not_installed() { ! installed "$1"; }

# The X tools the window's test uses, which the root holds downloaded but
# not installed, so that rovivar-cli is first installed without them.
x_tools=(xvfb xfonts-base openbox x11-utils xdotool)

# Inside the root: install the packages as a user would, the command line
# alone first, then use them. /test holds the packages, the album Files and
# the reference image.
inside() {
  cd /test || exit 1
  log=/test/check.log
  export DEBIAN_FRONTEND=noninteractive
  timeout 600 apt-get update -q >apt.log 2>&1
  local cli_deb window_deb
  cli_deb=$(echo ./rovivar-cli_*.deb) window_deb=$(echo ./rovivar_*.deb)
  if ! timeout 600 apt-get install -y -q "$cli_deb" >>apt.log 2>&1; then
    tail -n 20 apt.log
    fail "apt-get install $cli_deb"
    finish
    return
  fi
  pass "apt-get install $cli_deb alone in a clean root"
  check "it brings no FLTK" not_installed 'libfltk*'
  check "it brings no X server" not_installed xserver-common
  check "it brings no window program" [ ! -e /usr/bin/rovivar ]
  local version
  version=$(dpkg-query -W -f='${Version}' rovivar-cli)
  check "rovivar-cli --version says $version" \
    [ "$(rovivar-cli --version)" = "rovivar-cli $version" ]
  check "man -w rovivar-cli finds its page" \
    [ "$(man -w rovivar-cli)" = /usr/share/man/man1/rovivar-cli.1.gz ]
  check "man rovivar-cli shows the page of $version" \
    grep -q "rovivar $version" <(man -P cat rovivar-cli 2>&1)

  mkdir -p cli/CD && cp -r Files cli/
  check "rovivar-cli make makes the album" rovivar-cli make cli
  check "the image equals the host build's" diff -r reference cli/CD

  # The pictures, sound and reader modules, opened where the package
  # installs them.
  check "rovivar-cli prepare makes an album of a JPEG, its sound and a PNG" \
    rovivar-cli prepare photos -o prepared --make
  check "the prepared album holds 2 pictures and a clip" \
    [ "$(cd prepared/Files && echo *)" = "0.bmp 0.wav 1.bmp" ]
  check "rovivar-cli preview draws its contact sheet" \
    rovivar-cli preview prepared -o sheet.png
  check "the sheet is a PNG" [ "$(head -c 4 sheet.png | tail -c 3)" = PNG ]

  # Then the window program, with the command the README gives.
  if ! timeout 600 apt-get install -y -q --no-install-recommends \
      "${x_tools[@]}" >>apt.log 2>&1; then
    tail -n 20 apt.log
    fail "apt-get install ${x_tools[*]}"
  fi
  if ! timeout 600 apt-get install -y -q "$cli_deb" "$window_deb" \
      >>apt.log 2>&1; then
    tail -n 20 apt.log
    fail "apt-get install $cli_deb $window_deb"
    finish
    return
  fi
  pass "apt-get install $cli_deb $window_deb adds the window program"
  check "rovivar brings FLTK, which rovivar-cli did not" installed 'libfltk*'
  check "rovivar is of version $version" \
    [ "$(dpkg-query -W -f='${Version}' rovivar)" = "$version" ]
  check "rovivar --version says $version" \
    [ "$(rovivar --version)" = "rovivar $version" ]
  check "man -w rovivar finds its page" \
    [ "$(man -w rovivar)" = /usr/share/man/man1/rovivar.1.gz ]
  check "man rovivar shows the page of $version" \
    grep -q "rovivar $version" <(man -P cat rovivar 2>&1)

  # As a file manager's "Open With" does: the desktop entry's Exec line
  # with the folder for %F.
  mkdir -p window/CD one-button/CD && cp -r Files window/ &&
    cp -r Files one-button/
  local words command=()
  read -ra words < <(sed -n 's/^Exec=//p' \
    /usr/share/applications/rovivar.desktop)
  for word in "${words[@]}"; do
    [ "$word" = %F ] && word=/test/window
    command+=("$word")
  done
  source fixtures/x_session.sh
  if x_session_start /test; then
    check "\"${command[*]}\" opens the album window and Ctrl+M makes the album" \
      window_makes_album / '^Rovivar Album .+ window$' keys_make \
        "${command[@]}"
    check "the window's image equals the host build's" \
      diff -r reference window/CD
    check "rovivar /test/one-button opens the one-button window and a click makes the album" \
      window_makes_album / '^Rovivar Album Maker$' click_make rovivar /test/one-button
    check "its image equals the host build's" diff -r reference one-button/CD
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
    identify debootstrap unshare unzip Xvfb xdotool wine objdump \
    i686-w64-mingw32-objdump; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is not installed; scripts/test.sh installs the tools"
    exit 1
  fi
done
if [ "$(id -u)" -ne 0 ]; then
  echo "FAIL: the packages' test runs as root (debootstrap, chroot, mounts)"
  exit 1
fi
cli_deb=$(ls "$dist"/rovivar-cli_*_amd64.deb) || exit 1
window_deb=$(ls "$dist"/rovivar_*_amd64.deb) || exit 1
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

echo "== the Debian packages"
version=$(dpkg-deb -f "$cli_deb" Version)
files=$work/deb  # both packages, unpacked as installed
for deb in "$cli_deb" "$window_deb"; do
  package=$(dpkg-deb -f "$deb" Package)
  check "$package: the file is named for its version $version" \
    [ "$(basename "$deb")" = "${package}_${version}_amd64.deb" ]
  check "$package: section graphics" \
    [ "$(dpkg-deb -f "$deb" Section)" = graphics ]
  for field in Maintainer Homepage Description; do
    check "$package: a $field field" [ -n "$(dpkg-deb -f "$deb" "$field")" ]
  done
  check "$package: dependencies from its files' libraries" \
    grep -q 'libc6 (>=' <(dpkg-deb -f "$deb" Depends)
  lintian "$deb" >"$work/lintian.log" 2>&1
  sed -n '/^[EW]: /p' "$work/lintian.log"
  check "$package: lintian reports no error" \
    test -z "$(sed -n '/^E: /p' "$work/lintian.log")"
  dpkg-deb -x "$deb" "$work/$package"
  dpkg-deb -x "$deb" "$files"
  readme=$work/$package/usr/share/doc/$package/README
  check "$package: its README is for its users" \
    grep -q "^$package: " "$readme"
  check "$package: its README shows no picture it lacks" \
    not_in '!\[' "$readme"
done
check "rovivar is of version $version too" \
  [ "$(dpkg-deb -f "$window_deb" Version)" = "$version" ]
check "rovivar needs rovivar-cli of its own version" \
  grep -qF "rovivar-cli (= $version)" <(dpkg-deb -f "$window_deb" Depends)
check "rovivar-cli needs neither FLTK nor libX11" \
  not_in 'libfltk|libx11' <(dpkg-deb -f "$cli_deb" Depends)
find "$work/rovivar-cli" -type f \( -perm -u+x -o -name '*.so' \) \
  -exec objdump -p {} + >"$work/cli-needs.txt" 2>&1
check "objdump reads the libraries rovivar-cli's files link" \
  grep -q 'NEEDED.*libc\.so' "$work/cli-needs.txt"
check "no file of rovivar-cli links FLTK or libX11" \
  not_in 'NEEDED.*(libfltk|libX11)' "$work/cli-needs.txt"

# What each package holds, and that the command line's holds nothing of
# the window's.
cli_paths=(usr/bin/rovivar-cli
  usr/lib/x86_64-linux-gnu/rovivar/rovivar-pictures.so
  usr/lib/x86_64-linux-gnu/rovivar/rovivar-sound.so
  usr/lib/x86_64-linux-gnu/rovivar/rovivar-reader.so
  usr/share/man/man1/rovivar-cli.1.gz usr/share/doc/rovivar-cli/README
  usr/share/doc/rovivar-cli/copyright usr/share/doc/rovivar-cli/changelog.gz)
window_paths=(usr/bin/rovivar usr/share/man/man1/rovivar.1.gz
  usr/bin/rovivar-album usr/share/man/man1/rovivar-album.1.gz
  usr/share/applications/rovivar.desktop
  usr/share/metainfo/org.example.rovivar.metainfo.xml
  usr/share/doc/rovivar/README usr/share/doc/rovivar/copyright
  usr/share/doc/rovivar/changelog.gz)
for path in "${cli_paths[@]}"; do
  check "rovivar-cli: $path" [ -s "$work/rovivar-cli/$path" ]
done
for path in "${window_paths[@]}"; do
  check "rovivar: $path" [ -s "$work/rovivar/$path" ]
  check "rovivar-cli holds no $path" [ ! -e "$work/rovivar-cli/$path" ]
done
check "no file is in both" test -z "$(
  cd "$work" && comm -12 <(cd rovivar-cli && find . ! -type d | sort) \
    <(cd rovivar && find . ! -type d | sort))"
share=$files/usr/share
for size in 16 32 48 128 256; do
  icon=$work/rovivar/usr/share/icons/hicolor/${size}x$size/apps/rovivar.png
  check "rovivar: the ${size} x $size icon" \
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
for program in rovivar-cli rovivar rovivar-album; do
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
for line in 'Exec=rovivar-album %F' 'Icon=rovivar' \
    'MimeType=inode/directory;image/jpeg;image/bmp;image/png;image/webp;image/gif;image/tiff;image/heic;image/heif;image/avif;image/svg+xml;'; do
  check "rovivar.desktop: $line" grep -qxF "$line" "$desktop"
done
check "rovivar.desktop shows in the menu" not_in '^NoDisplay=true' "$desktop"
metainfo=$(ls "$share"/metainfo/*.metainfo.xml)
check "appstreamcli validate $(basename "$metainfo")" \
  appstreamcli validate --no-net "$metainfo"
check "the metainfo's release is $version" \
  grep -q "<release version=\"$version\"" "$metainfo"

echo "== installed in a clean Debian 12 root"
root=${ROVIVAR_DEBIAN_ROOT:-$here/../build-package/debian-root}
# The clean root: Debian 12's minimal system from the host's mirror, with
# man-db, and the X tools the window's test installs later downloaded
# only, so that rovivar-cli is first installed where no X is. Each step
# has its own mount namespace: nothing mounted there outlives it. The
# root's stamp says what it holds; one made otherwise is made anew.
root_stamp="minbase, man-db; downloaded: ${x_tools[*]}"
make_root() {
  local new=$root.new mirror
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources \
    2>/dev/null | head -n 1)
  rm -rf "$new"
  timeout 900 unshare --mount debootstrap --variant=minbase bookworm "$new" \
    "${mirror:-http://deb.debian.org/debian}" || return 1
  timeout 900 unshare --mount --pid --fork --kill-child chroot "$new" \
    /bin/sh -c 'mount -t proc proc /proc &&
      export DEBIAN_FRONTEND=noninteractive &&
      apt-get install -y -q --no-install-recommends man-db &&
      apt-get clean &&
      apt-get install -y -q --no-install-recommends --download-only "$@"' \
    - "${x_tools[@]}" || return 1
  echo "$root_stamp" >"$new/etc/rovivar-package-test-root"
  rm -rf "$root"
  mv "$new" "$root"
}
if [ "$(cat "$root/etc/rovivar-package-test-root" 2>/dev/null)" != \
    "$root_stamp" ]; then
  if [ -e "$root" ] && [ -n "${ROVIVAR_DEBIAN_ROOT:-}" ]; then
    # Only the test's own folder is ever replaced.
    echo "$root holds no root of this test's making; remove it first"
  elif ! make_root >"$work/root.log" 2>&1; then
    tail -n 20 "$work/root.log"
  fi
fi
if [ "$(cat "$root/etc/rovivar-package-test-root" 2>/dev/null)" = \
    "$root_stamp" ]; then
  test_dir=$work/test
  mkdir -p "$test_dir/tests" "$test_dir/fixtures" "$work/upper" \
    "$work/overlay" "$work/merged"
  cp "$cli_deb" "$window_deb" "$test_dir/"
  cp -r "$work/album/Files" "$work/photos" "$test_dir/"
  cp -r "$work/album/CD" "$test_dir/reference"
  cp "$0" "$test_dir/tests/package_test.sh"
  cp "$here/../fixtures/x_session.sh" "$test_dir/fixtures/"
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
  fail "no Debian 12 root to install into"
fi

echo "== the Windows zip"
folder=rovivar-$version-win32
check "the zip is named for $version" [ "$(basename "$zip")" = "$folder.zip" ]
unzip -q "$zip" -d "$work/zip"
top=$work/zip/$folder
texts="LICENSE-cli11.txt LICENSE-gcc-runtime.txt LICENSE-mingw-w64.txt
  LICENSE.txt README.txt"
check "it holds $folder/ with $texts and the programs" [ "$(cd "$top" &&
  find . -type f ! -name '*.exe' | LC_ALL=C sort | tr '\n' ' ')" = \
  "$(printf './%s ' $texts)" ]
check "it holds nothing outside $folder/" \
  [ "$(cd "$work/zip" && echo *)" = "$folder" ]
programs=("$top"/*.exe)
for program in rovivar-album.exe rovivar.exe rovivar-cli.exe; do
  check "among the programs $program" [ -f "$top/$program" ]
done
for text in $texts; do
  check "$text has CR LF line ends" \
    test -z "$(grep -v $'\r$' "$top/$text" | head -n 1)"
done
check "LICENSE.txt is LICENSE" cmp -s <(tr -d '\r' <"$top/LICENSE.txt") \
  "$here/../LICENSE"
check "LICENSE-gcc-runtime.txt holds the GCC Runtime Library Exception" \
  grep -q '^GCC RUNTIME LIBRARY EXCEPTION' "$top/LICENSE-gcc-runtime.txt"
check "LICENSE-mingw-w64.txt holds winpthreads' notices" \
  grep -q '^Files: mingw-w64-libraries/winpthreads/' \
  "$top/LICENSE-mingw-w64.txt"
check "LICENSE-cli11.txt holds CLI11's notice" \
  grep -q '^Upstream-Name: CLI11' "$top/LICENSE-cli11.txt"
check "README.txt is of $version" grep -q "Rovivar Album Maker $version" \
  "$top/README.txt"
for program in "${programs[@]}"; do
  name=$(basename "$program")
  check "README.txt tells of $name" grep -qF "$name" "$top/README.txt"
  # The resource types in the program's resource directory.
  i686-w64-mingw32-objdump -p "$program" |
    sed -n 's/^[0-9a-f]*   Entry: ID: 0x0000\(..\),.*/\1/p' \
    >"$work/resource-types"
  for type in 10:version 18:manifest 0e:icon; do
    check "$name carries its ${type#*:}" grep -qx "${type%:*}" \
      "$work/resource-types"
  done
done
check "the programs import only Windows' own DLLs" \
  bash "$here/windows_imports_test.sh" i686-w64-mingw32-objdump \
  "${programs[@]}"

export WINEPREFIX=${WINEPREFIX:-$here/../build-package/wine} WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  env -u DISPLAY wineboot -i >/dev/null 2>&1
  wineserver -w
fi
source "$here/../fixtures/x_session.sh"
mkdir -p "$work/x" "$top/CD" && cp -r "$work/album/Files" "$top/"
if x_session_start "$work/x"; then
  check "rovivar.exe from the zip makes the album beside it under Wine" \
    window_makes_album "$top" '^Rovivar Album Maker$' click_make \
      wine ./rovivar.exe
  check "its image equals the Linux one (but for .BIN)" \
    diff -r "$work/reference-win32" "$top/CD"
  check "rovivar-cli.exe from the zip, run as README.txt says, finds it clean" \
    bash -c 'cd "$1" && wine ./rovivar-cli.exe check >/dev/null' _ "$top"
  wineserver -k 2>/dev/null
  x_session_stop
else
  fail "no X server for Wine"
fi
finish
