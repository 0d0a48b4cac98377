#!/usr/bin/env bash
# rovivar-cli under valgrind on a 3-picture album: no invalid access, no
# use of uninitialised memory, no leak but the libraries' own start-up.
# Usage: cli_valgrind_test.sh ROVIVAR_CLI EXAMPLE_ALBUM
set -euo pipefail
cli=$1 example=$2
command -v valgrind >/dev/null || { echo "FAIL: valgrind is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$example" "$work" 3
valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=all \
  --num-callers=50 --suppressions="$(dirname "$0")/valgrind.supp" --quiet \
  "$cli" "$work"
[ "$(stat -c %s "$work/CD/2.bin")" = 787220 ]
