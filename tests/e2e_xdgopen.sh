#!/usr/bin/env bash
# End to end: after one start of the window, which makes the program the handler of
# .lss files for the user, `xdg-open` of an example skin outside the big desktops
# (XDG_CURRENT_DESKTOP unset: xdg-open's generic path, which takes the first word of the
# Exec line as the program) starts the program on that skin; its window's class is the
# desktop entry's name, by which docks and task bars tie the window to the entry.
#   e2e_xdgopen.sh PROGRAM SOURCE_DIR
# Exit 77 (skipped) when a tool it needs is missing.
set -euo pipefail

program=$1
source_dir=$2

source "$(dirname "$0")/e2e_session.sh"
e2e_require xvfb-run xdotool xdg-open mimetype update-mime-database xprop
e2e_in_xvfb 1024x768 "$0" "$@"

# A copy of the program as in a build folder, whose registration and lsp.ini stay in
# the temporary folder; nothing of the system's desktop entries takes part.
mkdir -p "$work/program" "$work/data" "$work/config" "$work/skins"
cp "$program" "$work/program/lspreview"
cp -r "$(dirname "$program")/default" "$work/program/default"
cp -r "$source_dir/examples/daylight" "$work/skins/daylight"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_DATA_DIRS="$work/none"
unset QT_QPA_PLATFORM XDG_CURRENT_DESKTOP KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID DESKTOP_SESSION
app="$work/program/lspreview"
skin="$work/skins/daylight/daylight.lss"

# The pid of the running copy of the program, found by its executable.
program_pid() {
  local proc
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/exe" 2>/dev/null)" = "$app" ] && { echo "${proc#/proc/}"; return 0; }
  done
  return 1
}

close_window() {
  local wid class
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name "LSPreview" | head -n 1) || true
  [ -n "$wid" ] || fail "no window of the program appeared"
  # WM_CLASS(STRING) = "instance", "class"
  class=$(xprop -id "$wid" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
  [ "$class.desktop" = "$(basename "$work/data/applications/"*.desktop)" ] ||
    fail "the window's class '$class' is not the name of the desktop entry $(ls "$work/data/applications")"
  sleep 0.5
  # the close button of the tool bar
  xdotool mousemove --window "$wid" 170 20 click 1
  for _ in $(seq 100); do
    [ -d "/proc/$1" ] || return 0
    sleep 0.1
  done
  fail "the program did not end on the close button"
}

# the first start registers the file type
"$app" "$skin" 2>/dev/null &
app_pid=$!
close_window "$app_pid"
app_pid=""
grep -q "^Exec=$app %f$" "$work/data/applications/org.orvanta.lspreview.desktop" ||
  fail "the desktop entry does not start $app with a plain path"
rm -f "$work/program/lsp.ini"

xdg-open "$skin" >"$work/xdg-open.txt" 2>&1 &
opener=$!
for _ in $(seq 100); do
  app_pid=$(program_pid) && break
  sleep 0.1
done
[ -n "$app_pid" ] || fail "xdg-open did not start the program: $(cat "$work/xdg-open.txt")"
tr '\0' '\n' <"/proc/$app_pid/cmdline" | grep -qxF "$skin" ||
  fail "the program was started without the skin: $(tr '\0' ' ' <"/proc/$app_pid/cmdline")"
close_window "$app_pid"
app_pid=""
wait "$opener" || fail "xdg-open failed: $(cat "$work/xdg-open.txt")"
[ "$(cat "$work/program/lsp.ini")" = "$skin" ] || fail "the program did not show $skin"
echo "ok: xdg-open starts the program on the skin"
echo "1 passed, 0 failed"
