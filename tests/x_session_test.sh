#!/usr/bin/env bash
# The X session fixture as the scripts use it under set -e: a script stops
# its session after use, and its EXIT trap ends the run again once the
# server is gone. The script must still end with 0, its programs ended and
# its folder removed.
# Usage: x_session_test.sh
set -uo pipefail
fixtures=$(dirname "$0")/../fixtures
source "$fixtures/checks.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The script: a session, a program started in it, the session stopped and
# gone before the script's end.
bash -c '
  set -euo pipefail
  source "$1/x_session.sh"
  mkdir "$2/run"
  trap "x_session_end \"$2/run\"" EXIT
  x_session_start "$2/run"
  sleep 100 &
  echo $! >"$2/program"
  x_session_stop
  wait "$x_session_server" "$x_session_manager" 2>/dev/null || true
' _ "$fixtures" "$work" >"$work/out" 2>&1
status=$?
[ "$status" = 0 ] && pass "a script that stopped its session ends with 0" ||
  fail "the script ended with $status: $(cat "$work/out")"
[ ! -e "$work/run" ] && pass "its trap removes its folder" ||
  fail "its folder stays: $(ls "$work/run")"
program=$(cat "$work/program" 2>/dev/null)
[ -n "$program" ] && ! kill -0 "$program" 2>/dev/null &&
  pass "its trap ends the program it started" ||
  fail "the program it started runs on"
[ -n "$program" ] && kill "$program" 2>/dev/null
checks_end
