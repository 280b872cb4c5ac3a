#!/usr/bin/env bash
# Builds the Debian packages twice and holds the two builds to the same bytes, then tries
# the package as a user of a fresh Debian 12 would: installs it with apt in a new minimal
# Debian 12 root made by debootstrap (with the apt sources of this machine), runs
# `lspreview --version`, `--render` and `--shots` of an installed copy of an example skin
# there and compares the pictures with the build's own; as an ordinary user, checks the
# installed example skins, reads `man lspreview`, finds the bash completion in a login
# shell and opens the window on the display of an Xvfb of this machine, whose class must
# be the desktop entry's name; then purges the package and checks that the root holds
# exactly the files it held before the package came. Needs root (debootstrap, chroot).
#   tools/package-test.sh [--keep]   --keep leaves the root in build/package-root
# The packages that debootstrap downloads are kept in ~/.cache/lspreview/debootstrap.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${LSP_BUILD_DIR:-$here/build}
keep=${1:-}

if [ "$(id -u)" -ne 0 ]; then
  echo "tools/package-test.sh makes a Debian root with debootstrap and chroot: run it as root." >&2
  exit 2
fi
source "$here/tools/install-missing.sh"
install_missing debootstrap imagemagick dpkg-dev file xvfb xdotool x11-utils

seconds() { date +%s; }
started=$(seconds)
step() { echo "== $* ($(($(seconds) - started)) s)"; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

step "building the packages twice"
first=$(mktemp -d)
"$here/tools/build.sh" package | grep '\.deb$' >"$first/packages.txt"
while read -r built; do cp "$built" "$first/"; done <"$first/packages.txt"
"$here/tools/build.sh" package | grep '\.deb$' >"$build/packages.txt"
while read -r built; do
  cmp -s "$built" "$first/$(basename "$built")" ||
    fail "two builds of the same sources made different $(basename "$built") (see diffoscope)"
done <"$build/packages.txt"
rm -rf "$first"
deb=$(tail -n1 "$build/packages.txt")
packaged=$(seconds)
echo "the same bytes twice: $(xargs -n1 basename <"$build/packages.txt" | tr '\n' ' ')"

root="$build/package-root"
cleanup() {
  [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true
  for mount in "$root/tmp/.X11-unix" "$root/proc" "$root/dev/pts" "$root/dev"; do
    mountpoint -q "$mount" 2>/dev/null && umount -l "$mount"
  done
  [ "$keep" = --keep ] || rm -rf "$root"
}
trap cleanup EXIT
cleanup

# The Debian sources of this machine: the mirror for debootstrap, and every source file
# whose signing key the new root has too.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
  grep -m1 '/debian/$' || echo http://deb.debian.org/debian/)
step "making a minimal Debian 12 root from $mirror"
cache=${XDG_CACHE_HOME:-$HOME/.cache}/lspreview/debootstrap
mkdir -p "$cache" "$root"
debootstrap --variant=minbase --cache-dir="$cache" bookworm "$root" "$mirror" >"$build/debootstrap.log" 2>&1 ||
  fail "debootstrap failed; see $build/debootstrap.log"
rm -f "$root/etc/apt/sources.list"
for source in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$source" ] || continue
  keyring=$(grep -ohE '(Signed-By:|signed-by=)[[:space:]]*/[^] ]+' "$source" | head -n1 | sed -E 's/^[^/]*//')
  if [ -z "$keyring" ] || [ -f "$root$keyring" ]; then
    cp "$source" "$root$source"
  fi
done
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
in_root() { chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
in_root apt-get update -qq
rooted=$(seconds)
user=(chroot --userspec=65534:65534 "$root" env -i HOME=/tmp/user PATH=/usr/bin:/bin LANG=C.UTF-8)

# The dependencies first, as apt would pull them in (with their recommendations), so
# that what the package itself adds, and leaves after its purge, can be told apart from
# what their own scripts make (machine-id, systemd's folders).
step "installing the dependencies of $(basename "$deb")"
# man and bash-completion, with which a user reads the manual page and completes
in_root env DEBIAN_FRONTEND=noninteractive apt-get satisfy -y -qq "$(dpkg-deb -f "$deb" Depends), man-db, bash-completion" \
  >"$build/apt-install.log" 2>&1 || fail "apt-get satisfy failed; see $build/apt-install.log"
listing() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run -o -path ./var/log \
    -o -path ./var/cache -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./root/skins \) -prune -o -print |
    sort)
}
listing >"$build/before.txt"
satisfied=$(seconds)

step "installing $(basename "$deb") with apt"
cp "$deb" "$root/tmp/"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" \
  >>"$build/apt-install.log" 2>&1 || fail "apt-get install failed; see $build/apt-install.log"
[ -x "$root/usr/bin/lspreview" ] || fail "no /usr/bin/lspreview"
installed=$(seconds)

step "running the installed program"
version=$(in_root lspreview --version)
[ "$version" = "Orvanta LSPreview 0.97" ] || fail "--version says '$version'"
echo "lspreview --version: $version"
mkdir -p "$root/root/skins"
cp -r "$here/examples/midnight" "$root/root/skins/"
skin=/root/skins/midnight/midnight.lss
in_root lspreview --render /tmp/render.png "$skin" 2>"$build/render-stderr.txt" ||
  fail "--render failed: $(cat "$build/render-stderr.txt")"
in_root lspreview --shots /tmp/shots "$skin" >"$build/shots.txt" 2>>"$build/render-stderr.txt" ||
  fail "--shots failed: $(cat "$build/render-stderr.txt")"
if grep -v XDG_RUNTIME_DIR "$build/render-stderr.txt" >&2; then
  fail "the installed program wrote to standard error"
fi
# the same pictures from the build's program, beside its own default folder
expected=$(mktemp -d)
"$build/bin/lspreview" --render "$expected/render.png" "$here/examples/midnight/midnight.lss" 2>/dev/null
"$build/bin/lspreview" --shots "$expected/shots" "$here/examples/midnight/midnight.lss" >/dev/null 2>&1
same() {
  local differ
  differ=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "$1 differs from $2 ($differ pixels)"
}
same "$root/tmp/render.png" "$expected/render.png"
[ "$(wc -l <"$build/shots.txt")" -eq 5 ] || fail "--shots printed $(wc -l <"$build/shots.txt") paths, not 5"
while read -r shot; do
  same "$root$shot" "$expected/shots/$(basename "$shot")"
done <"$build/shots.txt"
rm -rf "$expected"
echo "--render and the 5 pictures of --shots equal the build's"

step "as a user: the examples, the manual page, the completion and the window"
mkdir -p "$root/tmp/user"
chown 65534:65534 "$root/tmp/user"
examples=/usr/share/lspreview/examples
for skin in midnight/midnight.lss daylight/daylight.lss; do
  [ -f "$root$examples/$skin" ] || fail "no $examples/$skin"
done
"${user[@]}" sh -c "test ! -w $examples/midnight/midnight.lss" || fail "the user may write the installed examples"
# the program's own captions (daylight's) are no problem of the skin's
"${user[@]}" lspreview --check "$examples/daylight" >"$build/check.txt" 2>&1 ||
  fail "--check of the installed daylight example: $(cat "$build/check.txt")"
if grep -F "lang.txt" "$build/check.txt" >&2; then
  fail "--check names the program's own caption file"
fi
"${user[@]}" man -P cat lspreview 2>/dev/null | grep -q '^EXAMPLES' || fail "man lspreview shows no manual page"
"${user[@]}" bash -lic '_completion_loader lspreview; complete -p lspreview' >"$build/complete.txt" 2>/dev/null ||
  fail "no completion of lspreview in a login shell"
grep -q 'complete -F _lspreview lspreview' "$build/complete.txt" || fail "complete -p lspreview: $(cat "$build/complete.txt")"
# the window on this machine's Xvfb, through its socket; its class names the desktop entry
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
"${user[@]}" DISPLAY=":$display" lspreview "$examples/daylight/daylight.lss" >/dev/null 2>&1 &
window_pid=$!
wid=$(DISPLAY=":$display" timeout 30 xdotool search --sync --onlyvisible --name LSPreview | head -n1) || true
[ -n "$wid" ] || fail "the installed program's window did not appear"
class=$(DISPLAY=":$display" xprop -id "$wid" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
entry=$(basename "$(ls "$root"/usr/share/applications/*.desktop)")
kill "$window_pid" 2>/dev/null || true
wait "$window_pid" 2>/dev/null || true
umount "$root/tmp/.X11-unix"
kill "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
[ "$class.desktop" = "$entry" ] || fail "the window's class '$class' is not the name of the desktop entry $entry"
echo "examples read-only and clean, man lspreview, complete -p lspreview, the window's class $class"
ran=$(seconds)

step "purging the package"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq lspreview >"$build/apt-purge.log" 2>&1 ||
  fail "apt-get purge failed; see $build/apt-purge.log"
in_root dpkg-query -W lspreview >/dev/null 2>&1 && fail "dpkg still knows lspreview"
listing >"$build/after.txt"
if ! diff "$build/before.txt" "$build/after.txt" >"$build/left.txt"; then
  cat "$build/left.txt" >&2
  fail "the purge left the files above behind"
fi
echo "nothing left behind"

step "done"
echo "times: package build $((packaged - started)) s, debootstrap $((rooted - packaged)) s," \
  "dependencies $((satisfied - rooted)) s, apt install $((installed - satisfied)) s, runs $((ran - installed)) s," \
  "purge $(($(seconds) - ran)) s"
