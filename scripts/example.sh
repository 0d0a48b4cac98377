#!/usr/bin/env bash
# The main job: builds the program, lays out an example album of three
# pictures with clips in example/, and makes its CD image.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
rm -rf example
build/rovivar-example-album example 3
build/rovivar-cli example
echo "The image is in example/CD; its pictures and clips are in example/Files."
