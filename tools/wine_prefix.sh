# Sourced: wine_prefix BUILD exports WINEPREFIX, BUILD/wine, and a quiet
# WINEDEBUG, and makes the prefix once, complete before the first program
# starts, for the Windows build's tests and benchmark.
wine_prefix() {
  export WINEPREFIX=$1/wine WINEDEBUG=-all
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    env -u DISPLAY wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
}
