#!/usr/bin/env bash
# Each Windows program imports only DLLs that every Windows from Vista on
# has, Vista being the oldest that README.txt promises: none of the
# compiler's runtime (libstdc++-6.dll, libgcc_s_dw2-1.dll,
# libwinpthread-1.dll) and nothing a user would have to install. A program
# that comes to need a DLL newer than Vista (Media Foundation's
# mfreadwrite.dll is Windows 7's) must change what README.txt and the
# manifest say first, then this list.
# Usage: windows_imports_test.sh OBJDUMP PROGRAM.exe...
set -uo pipefail
objdump=$1
shift
windows_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll
  msvcrt.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll
  version.dll windowscodecs.dll winmm.dll "
failures=0
for program in "$@"; do
  dlls=$("$objdump" -p "$program" | sed -n 's/^\tDLL Name: //p' |
    tr '[:upper:]' '[:lower:]' | sort -u)
  if [ -z "$dlls" ]; then
    echo "FAIL: $program: objdump lists no imports"
    failures=$((failures + 1))
    continue
  fi
  for dll in $dlls; do
    if [[ $windows_dlls != *[[:space:]]$dll[[:space:]]* ]]; then
      echo "FAIL: $(basename "$program") imports $dll," \
        "which not every Windows from Vista on has"
      failures=$((failures + 1))
    fi
  done
  echo "$(basename "$program") imports:" $dlls
done
[ "$failures" -eq 0 ]
