#!/usr/bin/env bash
# inspect_benchmark.sh BUILD_DIR: check and preview of a 98-picture image,
# each against cat of the image's files to /dev/null, taken in turn in the
# same loop so that they share the machine's moods: median wall times, the
# ratios to cat, and peak resident memory. A subcommand that BUILD_DIR's
# rovivar-cli does not have yet is named and left out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: inspect_benchmark.sh BUILD_DIR}" && pwd)
"$root/scripts/install-packages.sh" time
runs=${RUNS:-15}
cli=$build/rovivar-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
album=$work/album
if ! { "$build/rovivar-example-album" "$album" 98 && "$cli" make "$album"; } \
    >/dev/null 2>"$work/err"; then
  cat "$work/err" >&2
  exit 1
fi
image=("$album"/CD/*)

# Each measured command is the array NAME_command.
cat_command=(cat "${image[@]}")
check_command=("$cli" check "$album")
preview_command=("$cli" preview "$album" -o "$work/sheet.png")
names=(cat)
subcommands=$("$cli" --help | sed -n '/^Subcommands:/,$p')
for name in check preview; do
  if grep -qE "^  $name( |$)" <<<"$subcommands"; then
    names+=("$name")
  else
    echo "$name: not in $cli yet, left out"
  fi
done

# One run of command $1: appends "nanoseconds peak_kib" to $work/$1.
measure() {
  local -n command="$1_command"
  local start end
  start=$(date +%s%N)
  if ! /usr/bin/time -f %M -o "$work/peak" "${command[@]}" \
      >/dev/null 2>"$work/err"; then
    echo "$1 failed:" >&2
    cat "$work/err" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo "$((end - start)) $(tail -n 1 "$work/peak")" >>"$work/$1"
}

for name in "${names[@]}"; do measure "$name"; done  # warm-up
for name in "${names[@]}"; do : >"$work/$name"; done
for ((i = 0; i < runs; i++)); do
  for name in "${names[@]}"; do measure "$name"; done
done

# "median_seconds peak_mib" of a command's runs.
summary() {
  sort -n "$work/$1" | awk '
    { t[NR] = $1; if ($2 > peak) peak = $2 }
    END { printf "%.4f %.1f\n", t[int((NR + 1) / 2)] / 1e9, peak / 1024 }'
}

echo "98 pictures, medians of $runs runs (goal: at most 2x cat, 64 MiB)"
read -r cat_seconds cat_peak < <(summary cat)
printf '%-8s %8.4f s              peak %6.1f MiB\n' cat "$cat_seconds" \
  "$cat_peak"
for name in "${names[@]:1}"; do
  read -r seconds peak < <(summary "$name")
  printf '%-8s %8.4f s  %5.2f x cat  peak %6.1f MiB\n' "$name" "$seconds" \
    "$(awk -v a="$seconds" -v b="$cat_seconds" 'BEGIN { print a / b }')" \
    "$peak"
done
