#!/usr/bin/env bash
# Runs a Qt Test program in real X windows, under Xvfb (one 1280x1024 screen) and the
# openbox window manager, which frames the windows and keeps to the size steps that
# scaled windows ask of it.
#   xvfb_test.sh TEST [ARGUMENT...]
# Exit 77 (skipped) when xvfb-run, openbox or xprop are missing.
set -euo pipefail

source "$(dirname "$0")/e2e_session.sh"
e2e_require xvfb-run openbox xprop
e2e_in_xvfb 1280x1024 "$0" "$@"
unset QT_QPA_PLATFORM

openbox --sm-disable >"$work/openbox.txt" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$work/openbox.txt")"

"$@"
