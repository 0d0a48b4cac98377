# Sourced: x_session_start DIR starts a private Xvfb with a window manager
# (which gives the keyboard focus as on a desktop) and exports DISPLAY;
# x_session_stop ends both. DIR holds their logs.
x_session_start() {
  local dir=$1
  for tool in Xvfb openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
      echo "FAIL: $tool is not installed; scripts/test.sh installs the X" \
        "server tools (xvfb, openbox, xdotool, x11-utils, imagemagick)"
      return 1
    fi
  done
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$dir/display" \
    2>"$dir/xvfb.log" &
  x_session_server=$!
  for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
  if [ ! -s "$dir/display" ]; then
    echo "FAIL: Xvfb did not start"
    cat "$dir/xvfb.log"
    return 1
  fi
  export DISPLAY=:$(cat "$dir/display")
  openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  x_session_manager=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
  done
  sleep 1  # it names itself before it manages windows
}

x_session_stop() {
  kill "${x_session_manager:-}" "${x_session_server:-}" 2>/dev/null
}
