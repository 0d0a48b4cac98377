#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the sanitizers into
# build-fuzz/ and runs each for a bounded time ($FUZZ_SECONDS, default 20)
# from the project's own starting inputs. Fails on any crash, leak or
# sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh clang libclang-rt-14-dev cmake make
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DROVIVAR_FUZZ=ON \
  -DROVIVAR_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"
corpus=build-fuzz/corpus
rm -rf "$corpus"
build-fuzz/make_fuzz_corpus "$corpus"
# Leaks inside the system's libraries that the project cannot mend.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan_suppressions.txt
for target in picture_loader_fuzzer sample_loader_fuzzer album_fuzzer \
    track_decoder_fuzzer cue_sheet_fuzzer bitmap_photo_fuzzer; do
  echo "== $target"
  case $target in
    # A whole track read back, with the bytes around it.
    track_decoder_fuzzer) max_len=820000 ;;
    *) max_len=30000 ;;
  esac
  mkdir -p "build-fuzz/findings/$target"
  build-fuzz/$target -max_total_time="${FUZZ_SECONDS:-20}" -max_len=$max_len \
    -artifact_prefix="build-fuzz/findings/$target/" -print_final_stats=1 \
    "$corpus/$target" 2>&1 | tail -n 12
done
