#!/usr/bin/env bash
# prepare_benchmark.sh BUILD_DIR: times `rovivar-cli prepare` on a batch of
# camera-sized photos (40 JPEGs of 4,000 x 3,000 and 10 PNGs of 4,096 x
# 4,096, a 30-second sound beside every other one) against vipsthumbnail
# run on every picture, as many at once as there are cores, and against
# ImageMagick's convert run picture by picture; both make 80 x 80 centred
# crops. Prints the median wall times, the ratios against the goals and
# prepare's peak resident memory; then prepare's time and peak for 50
# progressive JPEGs of 24 megapixels and for two panoramas of 100
# megapixels (one baseline, one progressive), made once and kept in
# BUILD_DIR/benchmark-photos. With WIN32_BUILD_DIR, also the Windows
# build's rovivar-cli.exe prepare of the camera batch under Wine, and how
# many cores it kept busy.
# Usage: prepare_benchmark.sh BUILD_DIR [WIN32_BUILD_DIR]
set -euo pipefail
build=$(cd "${1:?usage: prepare_benchmark.sh BUILD_DIR [WIN32_BUILD_DIR]}" &&
  pwd)
win32=${2:+$(cd "$2" && pwd)}
runs=5
convert_runs=3  # a run takes long enough to vary little

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
batch=$work/batch
"$build/rovivar-make-photo-batch" "$batch"
mapfile -d '' pictures < <(find "$batch" \( -name '*.jpg' -o -name '*.png' \) \
  -print0 | sort -z)
# Every run reads the batch from the page cache.
cat "$batch"/* >/dev/null

# The median of $1 runs of the rest of the line, in seconds.
median_seconds() {
  local count=$1
  shift
  local times=() start
  for ((i = 0; i < count; i++)); do
    start=$(date +%s%N)
    "$@"
    times+=($(($(date +%s%N) - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk -v middle=$(((count + 1) / 2)) 'NR == middle { printf "%.3f", $1 / 1e9 }'
}

fresh() {
  rm -rf "$1"
  mkdir -p "$1"
}

vipsthumbnail_all() {
  fresh "$work/vips"
  printf '%s\0' "${pictures[@]}" | xargs -0 -n 1 -P "$(nproc)" \
    vipsthumbnail --size 80x80 --smartcrop centre -o "$work/vips/%s.png"
}

convert_each() {
  fresh "$work/magick"
  local picture name
  for picture in "${pictures[@]}"; do
    name=$(basename "${picture%.*}")
    convert "$picture" -thumbnail '80x80^' -gravity center -extent 80x80 \
      -colorspace Gray "BMP3:$work/magick/$name.bmp"
  done
}

# Prepare of the batch in $from (the camera batch unless told), run under
# the command line given, if any; its progress lines go to a log, shown
# when it fails.
prepare_all() {
  "$@" "$build/rovivar-cli" prepare "${from:-$batch}" -o "$work/album" \
    --force >/dev/null 2>"$work/prepare.log" || {
    cat "$work/prepare.log" >&2
    return 1
  }
}

# Prepare's peak resident memory, in MiB, for the batch in $from.
peak_mib() {
  prepare_all /usr/bin/time -f %M -o "$work/peak_kib"
  awk '{ printf "%.1f", $1 / 1024 }' "$work/peak_kib"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "prepare: ${#pictures[@]} photos, $(nproc) cores, medians of $runs runs" \
  "($convert_runs for convert)"
vips=$(median_seconds "$runs" vipsthumbnail_all)
magick=$(median_seconds "$convert_runs" convert_each)
echo "vipsthumbnail, $(nproc) at once:   $vips s"
echo "convert, one by one:          $magick s"
if "$build/rovivar-cli" prepare --help >/dev/null 2>&1; then
  prepare=$(median_seconds "$runs" prepare_all)
  echo "rovivar-cli prepare:          $prepare s"
  echo "prepare / vipsthumbnail:      $(ratio "$prepare" "$vips") (goal: at most 1)"
  echo "convert / prepare:            $(ratio "$magick" "$prepare") (goal: at least 5)"
  echo "prepare's peak memory:        $(peak_mib) MiB (goal: at most 256)"
  for kind in progressive panoramas; do
    from=$build/benchmark-photos/$kind
    if [ ! -d "$from" ]; then
      rm -rf "$from.new"
      "$build/rovivar-make-photo-batch" "$from.new" "$kind"
      mv "$from.new" "$from"
    fi
    cat "$from"/* >/dev/null
    seconds=$(median_seconds 3 prepare_all)
    printf '%-30s%s s, %s MiB peak\n' "prepare, $kind:" "$seconds" \
      "$(peak_mib)"
  done
  from=
else
  echo "rovivar-cli prepare:          not in this build"
  echo "convert / vipsthumbnail:      $(ratio "$magick" "$vips")"
fi

# Wine takes the batch by a path relative to the folder it starts in. A
# run that has not ended in a minute has hung, and fails the benchmark.
prepare_wine() {
  (cd "$work" && "$@" timeout 60 wine "$win32/rovivar-cli.exe" prepare \
    batch -o album-wine --force >/dev/null 2>"$work/wine.log") || {
    echo "rovivar-cli.exe prepare failed or hung; it said:" >&2
    tail -n 3 "$work/wine.log" >&2
    return 1
  }
}
if [ -n "$win32" ]; then
  prepare_wine  # a warm-up: Wine's first start loads its DLLs
  wine_prepare=$(median_seconds "$runs" prepare_wine)
  prepare_wine /usr/bin/time -f '%e %U %S' -o "$work/wine_times"
  cores=$(awk '{ printf "%.1f", ($2 + $3) / $1 }' "$work/wine_times")
  echo "rovivar-cli.exe prepare, Wine: $wine_prepare s ($cores cores busy)"
  if [ -n "${prepare:-}" ]; then
    echo "Wine / Linux prepare:         $(ratio "$wine_prepare" "$prepare")"
  fi
fi
