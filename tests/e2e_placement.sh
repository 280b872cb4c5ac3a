#!/usr/bin/env bash
# End to end, in real windows under Xvfb (1280x800) and the openbox window manager, in
# English and in Russian: with the main window at the screen's right edge, the zoom
# window, the workbench (the zoom window with its positions panel) and the "Problems"
# window open wholly on the screen beside the main window, and the tuning window against
# the main window's right edge, moved only as far as it must to stay on the screen. The
# workbench comes back as large at every start.
#   e2e_placement.sh PROGRAM SOURCE_DIR
# LSP_E2E_SHOTS=DIR keeps a picture of the screen after each opening.
# Exit 77 (skipped) when xvfb-run, openbox, xdotool, the X utilities or ImageMagick are
# missing.
set -euo pipefail

program=$1
source_dir=$2

source "$(dirname "$0")/e2e_session.sh"
e2e_require xvfb-run openbox xdotool xprop xwininfo import
e2e_in_xvfb 1280x800 "$0" "$program" "$source_dir"

e2e_program_copy "$program"
skin_file="$source_dir/examples/midnight/midnight.lss"
screen_w=1280
screen_h=800

openbox --sm-disable >"$work/openbox.txt" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$work/openbox.txt")"

# The frame of a window as the window manager reports it: "left top width height".
frame_of() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}')
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Waits (bounded) for a visible window of the program other than those named; prints its id.
new_window() { # known ids...
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      [[ " $* " == *" $id "* ]] || {
        echo "$id"
        return 0
      }
    done
    sleep 0.1
  done
  return 1
}

wait_gone() { # id
  for _ in $(seq 100); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.1
  done
  fail "the window $1 did not close"
}

# Waits until the window manager reports the same frame twice in a row; prints it.
settled_frame() { # id
  local last="" now
  for _ in $(seq 50); do
    now=$(frame_of "$1")
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.2
  done
  echo "$now"
}

start() {
  env "${language[@]}" "$app" "$skin_file" 2>"$work/stderr.txt" &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) ||
    fail "the main window did not come up"
  sleep 0.5
  local x y w h
  read -r x y w h < <(settled_frame "$wid")
  # the frame's right edge on the screen's right edge; the window manager puts the frame
  # by where the client area is asked to go, so by what is left once more
  xdotool windowmove --sync "$wid" $((screen_w - w)) 200
  sleep 0.3
  read -r main_x main_y main_w main_h < <(settled_frame "$wid")
  xdotool windowmove "$wid" $((2 * (screen_w - w) - main_x)) 200
  sleep 0.3
  read -r main_x main_y main_w main_h < <(settled_frame "$wid")
  [ $((main_x + main_w)) -eq $screen_w ] || fail "the main window could not be put at the right edge: $main_x $main_w"
}

stop() {
  xdotool windowactivate --sync "$wid" key alt+F4
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$app_pid" || fail "the program ended with an error"
  app_pid=""
  if grep -v 'XDG_RUNTIME_DIR' "$work/stderr.txt" >&2; then
    fail "the program wrote to standard error"
  fi
}

# Opens a window with a key in the main window (or a click on the tool bar) and checks
# where it stands; leaves its frame in $got.
open_and_check() { # name how rule
  local name=$1 how=$2 rule=$3 id x y w h
  if [ "$how" = tune ]; then
    xdotool mousemove --window "$wid" 95 20 click 1
  else
    xdotool windowactivate --sync "$wid" key "$how"
  fi
  id=$(new_window "$wid") || fail "$lang: the $name did not open"
  sleep 0.3
  got=$(settled_frame "$id")
  read -r x y w h <<<"$got"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le $screen_w ] && [ $((y + h)) -le $screen_h ] ||
    fail "$lang: the $name is not wholly on the screen: frame $got"
  case "$rule" in
  beside) # left of the main window and clear of it (the screen has room there)
    [ $((x + w)) -le "$main_x" ] && [ $((x + w)) -ge $((main_x - 10)) ] ||
      fail "$lang: the $name does not stand beside the main window: frame $got, main window at $main_x"
    ;;
  edge) # against the main window's right edge, moved only as far as needed: at the screen's edge
    [ "$x $y" = "$((screen_w - w)) $main_y" ] || fail "$lang: the $name stands at $x,$y, not against the" \
      "screen's right edge at the main window's top $main_y"
    ;;
  esac
  echo "ok: $lang: the $name at $x,$y ${w}x$h, main window at $main_x,$main_y"
  [ -z "${LSP_E2E_SHOTS:-}" ] || import -window root "$LSP_E2E_SHOTS/$lang-${name// /-}.png"
  xdotool windowactivate --sync "$id" key alt+F4
  wait_gone "$id"
}

for lang in en ru; do
  if [ "$lang" = ru ]; then
    language=(LANGUAGE=ru LANG=ru_RU.UTF-8)
  else
    language=(LANGUAGE=en LANG=C.UTF-8)
  fi
  rm -rf "$XDG_CONFIG_HOME"
  start
  open_and_check "zoom window" ctrl+plus beside
  open_and_check "Problems window" F8 beside
  open_and_check "tuning window" tune edge
  open_and_check "workbench" ctrl+e beside
  workbench=$got
  stop
  # the workbench as large at the next starts
  for again in 2 3; do
    start
    open_and_check "workbench" ctrl+e beside
    read -r _ _ w h <<<"$got"
    read -r _ _ first_w first_h <<<"$workbench"
    [ "$w $h" = "$first_w $first_h" ] ||
      fail "$lang: the workbench is ${w}x$h at start $again, ${first_w}x$first_h at the first"
    stop
  done
done
echo "all windows on the screen"
