#!/usr/bin/env bash
# End to end, in a real window under Xvfb and the openbox window manager: starts the
# built program on an example skin,
# clicks the soft bar, the menu icon and the phone keys with xdotool, saves a screenshot
# with the tool bar button after each step, and checks that every screenshot equals,
# pixel for pixel, both the window's own pixels there and `lspreview --render` with the
# same keys; and that the tuning window opens against the main window's right frame
# edge, top to top and as tall, at the first and at every later opening.
#   e2e_window.sh PROGRAM SOURCE_DIR [SKIN...]
# With LSP_E2E_FONTS_CONF, that file is the user's fonts.conf while the program runs, and
# every screen must still equal `--render` run without it.
# Exit 77 (skipped) when xvfb-run, openbox, xdotool, the X utilities or ImageMagick are
# missing.
set -euo pipefail

program=$1
source_dir=$2
shift 2
skins=("$@")
[ ${#skins[@]} -gt 0 ] || skins=(midnight daylight)

source "$(dirname "$0")/e2e_session.sh"
e2e_require xvfb-run openbox xdotool xprop xwininfo compare import identify
e2e_in_xvfb 1024x768 "$0" "$program" "$source_dir" "${skins[@]}"

# A copy of the program with its default folder, so that the screenshots, lsp.ini and
# the file type registration stay inside the temporary folder.
e2e_program_copy "$program"
shots="$work/program/sshots"
render=("$app")
if [ -n "${LSP_E2E_FONTS_CONF:-}" ]; then
  mkdir -p "$XDG_CONFIG_HOME/fontconfig" "$work/plain-config"
  cp "$LSP_E2E_FONTS_CONF" "$XDG_CONFIG_HOME/fontconfig/fonts.conf"
  render=(env XDG_CONFIG_HOME="$work/plain-config" "$app")
fi

# A real window manager frames the windows, and frames them only once they are mapped.
openbox --sm-disable >"$work/openbox.txt" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$work/openbox.txt")"

# Waits (bounded) until a visible window with the given title exists; prints its id.
wait_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

wait_no_window() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window '$1' did not close"
}

click() { # x y, relative to the main window
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  # the one-shot timer composes 10 ms after a release; ample time for it
  sleep 0.5
}

drag() { # x1 y1 x2 y2: press at one place, release at the other
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mousemove --window "$wid" "$3" "$4" mouseup 1
  sleep 0.3
}

# The frame of a window as the window manager reports it, and its client height:
# "left top width height client_height".
frame_of() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}')
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $h"
}

# Opens the tuning window with the tool bar button and checks, once the window manager
# has framed it, that it stands against the main window's right frame edge, its frame's
# top at the main window's frame top and its client area as tall as the main window's.
check_tuning_place() { # which opening
  local tune main_left main_top main_w main_h main_client got t_left t_top t_w t_h t_client
  xdotool mousemove --window "$wid" 95 20 click 1
  tune=$(wait_window '^Настройка скина$') || fail "the tuning window did not open"
  read -r main_left main_top main_w main_h main_client < <(frame_of "$wid")
  for _ in $(seq 50); do
    got=$(frame_of "$tune")
    read -r t_left t_top t_w t_h t_client <<<"$got"
    [ "$t_left $t_top $t_client" = "$((main_left + main_w)) $main_top $main_client" ] && break
    sleep 0.1
  done
  [ "$t_left $t_top $t_client" = "$((main_left + main_w)) $main_top $main_client" ] ||
    fail "the tuning window's $1 opening: frame $got, main window frame $main_left $main_top ${main_w}x$main_h"
  xprop -id "$tune" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$' ||
    fail "the tuning window is typed $(xprop -id "$tune" _NET_WM_WINDOW_TYPE)"
  echo "ok: tuning window, $1 opening: frame at $t_left,$t_top, client height $t_client, main window frame" \
    "$main_left,$main_top ${main_w}x$main_h"
  [ -z "${LSP_E2E_TUNING_SHOT:-}" ] || import -window root "$LSP_E2E_TUNING_SHOT"
  # its close box only hides it
  xdotool windowactivate --sync "$tune" key alt+F4
  wait_no_window '^Настройка скина$'
}

shot_count() {
  if [ -d "$shots" ]; then find "$shots" -type f | wc -l; else echo 0; fi
}

count=0
screenshot() { # keys name: saves with the tool bar button and checks the file
  local keys=$1 name=$2 before
  before=$(shot_count)
  "${render[@]}" --render "$work/expected.png" --keys "$keys" "$skin_file" 2>/dev/null
  local differ
  differ=$(e2e_wait_shown "$wid" "${screen_w}x${screen_h}+${origin_x}+${origin_y}" "$work/expected.png")
  [ "$differ" = "0" ] || fail "the window differs from --render --keys '$keys' in $differ pixels"
  xdotool mousemove --window "$wid" 55 20 click 1
  wait_window '^Orvanta LSPreview$' >/dev/null || fail "no message after the screenshot of $name"
  # the message box has the keyboard focus
  xdotool key Return
  wait_no_window '^Orvanta LSPreview$'
  [ -f "$shots/$name" ] || fail "no $name among: $(ls "$shots" 2>/dev/null | tr '\n' ' ')"
  [ "$(shot_count)" -eq $((before + 1)) ] || fail "the screenshot of $name wrote more than one file"

  # what the window showed, which is what --render draws
  differ=$(compare -metric AE "$shots/$name" "$work/expected.png" null: 2>&1) || true
  [ "$differ" = "0" ] || fail "$name differs from the window and --render --keys '$keys' in $differ pixels"
  echo "ok: $name equals the window and --render --keys '$keys'"
  count=$((count + 1))
}

for skin in "${skins[@]}"; do
  skin_file="$source_dir/examples/$skin/$skin.lss"
  skin_name=$(head -n 1 "$source_dir/examples/$skin/Info.txt" | tr -d '\r')
  bar_w=$(identify -format '%w' "$source_dir/examples/$skin/ic_softbar.png")
  if [ "$bar_w" -le 128 ]; then
    origin_x=31 origin_y=81 screen_w=128 screen_h=149
  else
    origin_x=5 origin_y=65 screen_w=176 screen_h=205
  fi
  bottom=$((origin_y + screen_h - 3))
  left_x=$((origin_x + 4))
  right_x=$((origin_x + bar_w - 4))
  menu_x=$((origin_x + bar_w / 2))
  rm -rf "$shots"

  "$app" "$skin_file" 2>"$work/stderr.txt" &
  app_pid=$!
  wid=$(wait_window '^LSPreview') || fail "the window of $skin did not come up"
  sleep 0.5

  screenshot "" "${skin_name}_browser_0.png"
  click "$left_x" "$bottom"
  screenshot "left" "${skin_name}_player_min_0.png"
  click "$left_x" "$bottom"
  screenshot "left,left" "${skin_name}_player_max_0.png"
  click "$right_x" "$bottom"
  screenshot "left,left,right" "${skin_name}_browser_1.png"
  click "$menu_x" "$bottom"
  screenshot "left,left,right,menu" "${skin_name}_options_0.png"
  click 160 310 # red key
  screenshot "left,left,right,menu,red" "${skin_name}_background_0.png"
  click 93 285 # up key
  screenshot "left,left,right,menu,red,up" "${skin_name}_background_1.png"
  click 93 330 # down key
  screenshot "left,left,right,menu,red,up,down" "${skin_name}_browser_2.png"
  # pressed on the left stretch and released right of the soft bar: the release still
  # reaches the soft bar and goes to the right key (browser stays browser), and the
  # left key's pressed picture, which only its own release hides, stays up
  drag "$left_x" "$bottom" $((origin_x + bar_w + 2)) "$bottom"
  for _ in $(seq 50); do
    import -window "$wid" "$work/window.png"
    convert "$work/window.png" -crop "${screen_w}x${screen_h}+${origin_x}+${origin_y}" +repage "$work/shown.png"
    differ=$(compare -metric AE "$shots/${skin_name}_browser_2.png" "$work/shown.png" null: 2>&1) || true
    [ "$differ" != "0" ] && break
    sleep 0.2
  done
  [ "$differ" != "0" ] || fail "the left pressed picture is not shown after the drag"
  # above the soft bar it is still the browser
  top="${screen_w}x$((screen_h - 30))+0+0"
  convert "$shots/${skin_name}_browser_2.png" -crop "$top" +repage "$work/top_before.png"
  convert "$work/shown.png" -crop "$top" +repage "$work/top_after.png"
  differ=$(compare -metric AE "$work/top_before.png" "$work/top_after.png" null: 2>&1) || true
  [ "$differ" = "0" ] || fail "the screen changed on the drag ($differ pixels)"
  [ "$(shot_count)" -eq 8 ] || fail "a drag saved something"

  check_tuning_place first
  xdotool mousemove --window "$wid" 95 20 click 1
  wait_window '^Настройка скина$' >/dev/null || fail "the tuning window did not open a second time"
  xdotool windowactivate --sync "$(wait_window '^Настройка скина$')" key alt+F4
  wait_no_window '^Настройка скина$'
  # wherever the main window went
  xdotool windowmove --sync "$wid" 60 90
  check_tuning_place third

  # the close button ends the program, which remembers the skin
  xdotool mousemove --window "$wid" 170 20 click 1
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end on the close button"
  wait "$app_pid" || fail "the program ended with an error"
  app_pid=""
  [ "$(cat "$work/program/lsp.ini")" = "$skin_file" ] || fail "lsp.ini does not hold $skin_file"
  if grep -v 'XDG_RUNTIME_DIR' "$work/stderr.txt" >&2; then
    fail "the program wrote to standard error"
  fi

  grep -q "^Exec=$app %f$" "$work/data/applications/org.orvanta.lspreview.desktop" ||
    fail "the desktop entry does not start $app"
done

echo "$count passed, 0 failed"
