#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a user, and
# checks what landed there: the files of the layout, the desktop entry and the AppStream
# metadata by their validators, the manual page against --help, the installed program
# rendering an example skin as the build's program does, and, in a real window, an
# installed copy whose folder is read-only keeping lsp.ini in the user's configuration
# folder and writing no desktop entry of the user's.
#   install_layout.sh BUILD_DIR SOURCE_DIR
# Exit 77 (skipped) when a tool it needs is missing.
set -euo pipefail

build=$1
source_dir=$2

for tool in desktop-file-validate appstreamcli xvfb-run xdotool compare identify man col; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (tools/build.sh test installs it)"
    exit 77
  fi
done

if [ -z "${LSP_E2E_DISPLAY:-}" ]; then
  export LSP_E2E_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$BASH" "$0" "$@"
fi

work=$(mktemp -d)
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# world-readable, so that the program can also run as another user below
chmod 755 "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.txt" || fail "cmake --install failed: $(cat "$work/install.txt")"

for file in bin/lspreview share/lspreview/default/lang.txt share/lspreview/default/screen.png \
  share/applications/org.orvanta.lspreview.desktop share/mime/packages/x-lspreview-skin.xml \
  share/metainfo/org.orvanta.lspreview.metainfo.xml share/man/man1/lspreview.1 \
  share/icons/hicolor/scalable/apps/org.orvanta.lspreview.svg \
  share/icons/hicolor/scalable/mimetypes/application-x-lspreview-skin.svg \
  share/lspreview/examples/midnight/midnight.lss share/lspreview/examples/daylight/daylight.lss \
  share/bash-completion/completions/lspreview share/doc/lspreview/README.md share/doc/lspreview/NEWS; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/lspreview" ] || fail "bin/lspreview is not executable"
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/org.orvanta.lspreview mimetypes/application-x-lspreview-skin; do
    png="$prefix/share/icons/hicolor/${size}x$size/$icon.png"
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size" ] || fail "$png is not a ${size}x$size picture"
  done
done
[ ! -e "$prefix/lib/lspreview" ] || fail "the old layout lib/lspreview is still installed"
echo "ok: the layout"

desktop-file-validate "$prefix/share/applications/org.orvanta.lspreview.desktop" || fail "desktop-file-validate"
# clean, pedantic notes included
appstream=$(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.orvanta.lspreview.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $appstream"
if grep -E '^[EWIP]: ' <<<"$appstream"; then
  fail "appstreamcli validate --pedantic finds the above"
fi
grep -q '<comment xml:lang="ru">' "$prefix/share/mime/packages/x-lspreview-skin.xml" || fail "no Russian comment"
echo "ok: the validators"

# every option that --help names has its paragraph in the manual page
page="$prefix/share/man/man1/lspreview.1"
options=$("$prefix/bin/lspreview" --help | grep -oE '^ +(-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+')
[ -n "$options" ] || fail "--help names no options"
for option in $options; do
  grep -qF "\\fB${option//-/\\-}\\fR" "$page" || fail "the manual page does not describe $option"
done
echo "ok: the manual page describes $(echo $options | wc -w) options"

# the synopsis holds every form of --help, the page every key that --help lists, and
# man renders it without a warning
rendered=$(MANWIDTH=200 man --warnings -l "$page" 2>"$work/man-warnings.txt" | col -b)
[ ! -s "$work/man-warnings.txt" ] || fail "man warns: $(cat "$work/man-warnings.txt")"
help=$("$prefix/bin/lspreview" --help)
forms=$(sed -n '/^Forms:$/,/^$/p' <<<"$help" | sed -n 's/^  //p')
[ "$(wc -l <<<"$forms")" -ge 9 ] || fail "--help lists no forms"
while read -r form; do
  grep -qxF "       $form" <<<"$rendered" || fail "the synopsis lacks: $form"
done <<<"$forms"
keys=$(sed -n '/^Forms:$/,$p' <<<"$help" | sed -n 's/^  \(\(Ctrl\|F[0-9]\|Esc\)[^ ]*\).*/\1/p' | sort -u)
while read -r key; do
  grep -qF "$key" <<<"$rendered" || fail "the manual page lacks the key $key"
done <<<"$keys"
for section in SYNOPSIS OPTIONS "THE WINDOW" EXAMPLES FILES ENVIRONMENT; do
  grep -qx "$section" <<<"$rendered" || fail "the manual page has no section $section"
done
echo "ok: the manual page's synopsis, keys and sections"

# the installed program finds its default folder in share/lspreview and renders as the
# build's program does
cp -r "$source_dir/examples/midnight" "$work/skin"
skin="$work/skin/midnight.lss"
chmod -R a+rX "$work/skin"
"$prefix/bin/lspreview" --render "$work/installed.png" "$skin" 2>"$work/stderr.txt" ||
  fail "the installed program did not render: $(cat "$work/stderr.txt")"
if grep -v 'XDG_RUNTIME_DIR' "$work/stderr.txt" >&2; then
  fail "the installed program wrote to standard error"
fi
"$build/bin/lspreview" --render "$work/built.png" "$skin" 2>/dev/null
differ=$(compare -metric AE "$work/installed.png" "$work/built.png" null: 2>&1) || true
[ "$differ" = 0 ] || fail "the installed program's picture differs from the build's in $differ pixels"
echo "ok: the installed program renders the example skin"

# The window of an installed copy whose folder it may not write: lsp.ini goes to the
# user's configuration folder; the installed desktop entry serves, so the user gets only
# the default application. Root writes anywhere, so it runs as another user there.
home="$work/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
chmod -R a-w "$prefix"
as_user=()
if [ -n "${XAUTHORITY:-}" ]; then
  cp "$XAUTHORITY" "$home/.Xauthority"
  export XAUTHORITY="$home/.Xauthority"
fi
# a sanitizer build's suppressions, where the other user can read them
suppressions=$(tr ':' '\n' <<<"${LSAN_OPTIONS:-}" | sed -n 's/^suppressions=//p')
if [ -n "$suppressions" ]; then
  cp "$suppressions" "$home/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/"suppressions=$suppressions"/"suppressions=$home/lsan.supp"}
fi
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_PICTURES_DIR -u QT_QPA_PLATFORM HOME="$home" \
  XDG_DATA_DIRS="$prefix/share" PATH="$prefix/bin:$PATH" XDG_RUNTIME_DIR="$home/runtime" \
  "${as_user[@]}" "$prefix/bin/lspreview" "$skin" 2>"$work/window-stderr.txt" &
app_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "LSPreview" | head -n 1) || true
[ -n "$wid" ] || fail "the installed program's window did not appear: $(cat "$work/window-stderr.txt")"
sleep 0.5
# the tool bar's camera saves into the user's pictures folder and says where
xdotool mousemove --window "$wid" 55 20 click 1
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orvanta LSPreview$' | head -n 1) || true
[ -n "$box" ] || fail "no message after the screenshot"
[ -z "${LSP_MESSAGE_PICTURE:-}" ] || import -window root "$LSP_MESSAGE_PICTURE"
xdotool key Return
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Orvanta LSPreview$' >/dev/null 2>&1 || break
  sleep 0.1
done
shots=$(ls "$home/Pictures/lspreview/"*.png 2>/dev/null | wc -l)
[ "$shots" -eq 1 ] || fail "$shots screenshots in $home/Pictures/lspreview, not 1"
[ ! -e "$prefix/bin/sshots" ] || fail "a screenshot folder was made beside the installed program"
# the close button of the tool bar ends the program, which remembers the skin
xdotool mousemove --window "$wid" 170 20 click 1
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end on the close button"
wait "$app_pid" || fail "the program ended with an error: $(cat "$work/window-stderr.txt")"
app_pid=""
if grep -v 'XDG_RUNTIME_DIR' "$work/window-stderr.txt" >&2; then
  fail "the window wrote to standard error"
fi
[ "$(cat "$home/.config/lspreview/lsp.ini" 2>/dev/null)" = "$skin" ] ||
  fail "lsp.ini is not in the configuration folder with $skin"
[ ! -e "$prefix/bin/lsp.ini" ] || fail "lsp.ini was written beside the installed program"
grep -qx 'application/x-lspreview-skin=org.orvanta.lspreview.desktop' "$home/.config/mimeapps.list" ||
  fail "the installed program is not the default application"
[ ! -e "$home/.local/share/applications/org.orvanta.lspreview.desktop" ] ||
  fail "a second desktop entry was written for the installed program"
echo "ok: the installed window keeps lsp.ini and screenshots in the user's folders and registers no second entry"

echo "4 passed, 0 failed"
