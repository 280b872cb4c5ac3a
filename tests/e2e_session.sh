# Sourced by the end-to-end scripts: the tools they need, an X server of their own, a
# work folder that goes at the end with the programs they started in it ($app_pid,
# $wm_pid), and a copy of the program whose screenshots, lsp.ini and file type
# registration stay inside that folder.

# e2e_require TOOL...: exit 77 (skipped) when one of them is missing.
e2e_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (tools/build.sh test installs it)"
      exit 77
    fi
  done
}

# e2e_in_xvfb WIDTHxHEIGHT SCRIPT ARGUMENT...: the script again, under its own X server;
# there, the work folder. The server keeps running as it is when its last client leaves
# (-noreset): otherwise a program started or a window searched for just after a program
# ended can find the server resetting and cannot open the display.
e2e_in_xvfb() {
  local size=$1
  shift
  if [ -z "${LSP_E2E_DISPLAY:-}" ]; then
    export LSP_E2E_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 ${size}x24 -noreset" "$BASH" "$@"
  fi
  work=$(mktemp -d)
  trap e2e_cleanup EXIT
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

app_pid=""
wm_pid=""
e2e_cleanup() {
  local pid
  for pid in "$app_pid" "$wm_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}

# e2e_program_copy PROGRAM: $app, a copy of the program with its default folder, and
# the user's folders inside $work; the window goes to the X server, whatever platform
# the tests around it chose.
e2e_program_copy() {
  mkdir -p "$work/program" "$work/data" "$work/config"
  cp "$1" "$work/program/lspreview"
  cp -r "$(dirname "$1")/default" "$work/program/default"
  export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
  unset QT_QPA_PLATFORM
  app="$work/program/lspreview"
}

# e2e_wait_shown WINDOW CROP EXPECTED: waits (at most ten seconds) until the CROP
# (WxH+X+Y) of the window equals the picture EXPECTED, since a busy machine may repaint
# later than a click's answer. The last look is left in $work/shown.png; prints the
# number of pixels that still differ (0 when it came).
e2e_wait_shown() {
  local window=$1 crop=$2 expected=$3 differ="" deadline=$((SECONDS + 10))
  while :; do
    import -window "$window" "$work/window.png"
    convert "$work/window.png" -crop "$crop" +repage "$work/shown.png"
    differ=$(compare -metric AE "$expected" "$work/shown.png" null: 2>&1) || true
    [ "$differ" = "0" ] || [ "$SECONDS" -ge "$deadline" ] && break
    sleep 0.2
  done
  echo "$differ"
}
