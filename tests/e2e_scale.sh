#!/usr/bin/env bash
# End to end on a scaled display, in a real window under Xvfb: with QT_SCALE_FACTOR 1.5
# and 2 the phone is drawn with the largest whole number of device pixels per pixel not
# above the factor, centred on its frame. The screen area in a screenshot of the window
# must equal `lspreview --render --zoom N` exactly (so every skin pixel is a uniform
# N x N block), before and after a click on the soft bar at its scaled place.
#   e2e_scale.sh PROGRAM SOURCE_DIR
# Exit 77 (skipped) when xvfb-run, xdotool or ImageMagick are missing.
set -euo pipefail

program=$1
source_dir=$2

source "$(dirname "$0")/e2e_session.sh"
e2e_require xvfb-run xdotool compare import convert
e2e_in_xvfb 1280x1024 "$0" "$program" "$source_dir"

e2e_program_copy "$program"

# Where the phone's window pixel (x, y) starts in device pixels: the phone is drawn
# `block` device pixels a pixel, its frame's centre (cx, cy) where the factor puts it.
device() { # factor block cx cy x y
  awk -v f="$1" -v k="$2" -v cx="$3" -v cy="$4" -v x="$5" -v y="$6" \
    'function round(v) { return v < 0 ? -int(-v + 0.5) : int(v + 0.5) }
     BEGIN { printf "%d %d\n", round(cx * f - cx * k) + x * k, round(cy * f - cy * k) + y * k }'
}

check_screen() { # keys name: the window's screen area against --render --zoom
  local keys=$1 name=$2 differ
  "$app" --render "$work/expected.png" --zoom "$block" --keys "$keys" "$skin_file" 2>/dev/null
  differ=$(e2e_wait_shown "$wid" "$((screen_w * block))x$((screen_h * block))+${at_x}+${at_y}" "$work/expected.png")
  [ "$differ" = "0" ] || fail "at factor $factor, $name differs from --render --zoom $block in $differ pixels"
  echo "ok: factor $factor, $skin $name: every pixel a ${block}x${block} block"
}

for factor in 1.5 2; do
  block=${factor%.*}
  for skin in midnight daylight; do
    skin_file="$source_dir/examples/$skin/$skin.lss"
    if [ "$skin" = daylight ]; then
      # the small layout: frame 130 x 162 at (30, 69), screen area 128 x 149 at (31, 81)
      cx=95 cy=150 origin_x=31 origin_y=81 screen_w=128 screen_h=149
    else
      cx=93 cy=160 origin_x=5 origin_y=65 screen_w=176 screen_h=205
    fi
    read -r at_x at_y < <(device "$factor" "$block" "$cx" "$cy" "$origin_x" "$origin_y")

    QT_SCALE_FACTOR=$factor "$app" "$skin_file" 2>"$work/stderr.txt" &
    app_pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^LSPreview' | head -n 1) ||
      fail "the window did not come up at factor $factor"
    check_screen "" browser

    # the left soft key, three pixels in from the soft bar's left end and bottom
    read -r click_x click_y < <(device "$factor" "$block" "$cx" "$cy" $((origin_x + 3)) $((origin_y + screen_h - 3)))
    xdotool mousemove --window "$wid" "$click_x" "$click_y" click 1
    check_screen left player_min

    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
  done
done
