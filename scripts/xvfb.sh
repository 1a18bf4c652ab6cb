# Sourced by scripts that need a display: start_xvfb FIRST LAST SIZE starts Xvfb
# on the first free display number in FIRST..LAST with a screen of SIZE
# (WxHxDEPTH), exports DISPLAY and sets xvfb_pid (empty when none was free).
start_xvfb() {
  xvfb_pid=""
  local n
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 "$3" -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      sleep 1
      return 0
    fi
  done
  return 1
}
