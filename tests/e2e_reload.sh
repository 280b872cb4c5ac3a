#!/usr/bin/env bash
# End to end, in a real window under Xvfb: the program is open on a copy of the large
# example skin on the player screen; a picture of the skin is replaced on disk as editors
# save (a new file renamed over the old one), and soon after the window's screen
# area equals `lspreview --render --keys left` of the new files. Then a colour line of the
# skin file is changed in place, with the same check.
#   e2e_reload.sh PROGRAM SOURCE_DIR
# Exit 77 (skipped) when xvfb-run, xdotool or ImageMagick are missing.
set -euo pipefail

program=$1
source_dir=$2

source "$(dirname "$0")/e2e_session.sh"
e2e_require xvfb-run xdotool compare import convert
e2e_in_xvfb 1024x768 "$0" "$program" "$source_dir"

e2e_program_copy "$program"
cp -r "$source_dir/examples/midnight" "$work/skin"
skin="$work/skin/midnight.lss"
origin_x=5 origin_y=65 screen_w=176 screen_h=205

"$app" "$skin" 2>"$work/stderr.txt" &
app_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^LSPreview' | head -n 1) ||
  fail "the window did not come up"
sleep 0.5
# the left soft key: the player screen
xdotool mousemove --window "$wid" $((origin_x + 4)) $((origin_y + screen_h - 3)) click 1
"$app" --render "$work/expected.png" --keys left "$skin" 2>/dev/null
differ=$(e2e_wait_shown "$wid" "${screen_w}x${screen_h}+${origin_x}+${origin_y}" "$work/expected.png")
[ "$differ" = "0" ] || fail "the player screen differs from --render --keys left in $differ pixels"

shown() { # the window's screen area into $1
  import -window "$wid" -crop "${screen_w}x${screen_h}+${origin_x}+${origin_y}" +repage "$1"
}

# The files as they will be: a copy of the skin with the change made, rendered first, so
# that the wait counts from the change on disk.
next_skin() {
  rm -rf "$work/next"
  cp -r "$work/skin" "$work/next"
}

# Looks at the window until it equals the render of the next files and says how long
# that took from the change. The reload comes well within a second; the test waits ten,
# as a busy machine may be slow to repaint.
expect_shown() { # what
  local differ=""
  # nothing is loaded before the quiet time after the change has passed
  sleep 0.15
  while [ $(( $(date +%s%N) - changed )) -lt 10000000000 ]; do
    shown "$work/shown.png"
    differ=$(compare -metric AE "$work/shown.png" "$work/expected.png" null: 2>&1) || true
    if [ "$differ" = "0" ]; then
      echo "ok: $1 shown within $(( ($(date +%s%N) - changed) / 1000000 )) ms"
      return 0
    fi
  done
  fail "$1: ten seconds later the window differs from --render --keys left in $differ pixels"
}

shown "$work/before.png"
# a new notify bar (the player's status strip), renamed over the old one as editors save
next_skin
convert "$work/skin/ic_notify.png" -negate "$work/next/ic_notify.png"
"$app" --render "$work/expected.png" --keys left "$work/next/midnight.lss" 2>/dev/null
cp "$work/next/ic_notify.png" "$work/skin/.ic_notify.png.new"
changed=$(date +%s%N)
mv "$work/skin/.ic_notify.png.new" "$work/skin/ic_notify.png"
expect_shown "a replaced picture"
differ=$(compare -metric AE "$work/before.png" "$work/shown.png" null: 2>&1) || true
[ "$differ" != "0" ] || fail "the replaced picture changed nothing on the screen"

# the background colour (the first line of the skin file) written in place
next_skin
sed -i '1s/^.*\r$/00FF00\r/' "$work/next/midnight.lss"
"$app" --render "$work/expected.png" --keys left "$work/next/midnight.lss" 2>/dev/null
changed=$(date +%s%N)
cat "$work/next/midnight.lss" >"$skin"
expect_shown "a changed colour line"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
if grep -v -e 'XDG_RUNTIME_DIR' "$work/stderr.txt" >&2; then
  fail "the program wrote to standard error"
fi
echo "2 passed, 0 failed"
