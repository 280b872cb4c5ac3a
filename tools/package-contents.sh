#!/usr/bin/env bash
# Checks the files of a built Debian package by `dpkg-deb -c` and its control fields:
# every file of the install layout at its Debian place, nothing outside /usr, and the
# dependencies, section and description that apt shows; then lintian, which must find
# no error.
#   tools/package-contents.sh [build/lspreview_VERSION-1_ARCH.deb]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deb=${1:-$(ls "${LSP_BUILD_DIR:-$here/build}"/lspreview_*.deb)}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/lspreview ./usr/share/lspreview/default/lang.txt ./usr/share/lspreview/default/screen.png \
  ./usr/share/applications/org.orvanta.lspreview.desktop ./usr/share/mime/packages/x-lspreview-skin.xml \
  ./usr/share/metainfo/org.orvanta.lspreview.metainfo.xml ./usr/share/man/man1/lspreview.1.gz \
  ./usr/share/doc/lspreview/copyright ./usr/share/doc/lspreview/changelog.Debian.gz \
  ./usr/share/icons/hicolor/scalable/apps/org.orvanta.lspreview.svg \
  ./usr/share/icons/hicolor/16x16/apps/org.orvanta.lspreview.png \
  ./usr/share/icons/hicolor/256x256/apps/org.orvanta.lspreview.png \
  ./usr/share/icons/hicolor/48x48/mimetypes/application-x-lspreview-skin.png; do
  grep -qxF "$file" <<<"$contents" || fail "$file is not in the package"
done
outside=$(grep -vE '^\./(usr/.*)?$' <<<"$contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
if grep -E '\.gitkeep$|/lsp\.ini$|/sshots/' <<<"$contents"; then
  fail "the files above do not belong in the package"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lspreview ] || fail "package name $(field Package)"
[ "$(field Section)" = graphics ] || fail "section $(field Section)"
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 fonts-dejavu-core qt6-image-formats-plugins \
                  qt6-translations-l10n libarchive13; do
  grep -qE "(^|, )$dependency( |,|$)" <<<"$(field Depends)" || fail "no dependency on $dependency: $(field Depends)"
done
# the phone's texts come from the program's own glyph tables, not from the system's fonts
grep -qE "(^|, )fonts-liberation2( |,|$)" <<<"$(field Depends)" && fail "a dependency on fonts-liberation2"
[ -n "$(field Description | sed -n 2p)" ] || fail "no long description"
[ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'postinst|postrm|preinst|prerm')" ] ||
  fail "maintainer scripts: the desktop caches are refreshed by triggers"
echo "ok: $(basename "$deb") holds the install layout ($(wc -l <<<"$contents") entries)"

source "$here/tools/install-missing.sh"
install_missing lintian
findings=$(mktemp)
lintian_status=0
lintian --fail-on error "$deb" >"$findings" 2>&1 || lintian_status=$?
# lintian's own note about running as root is no finding
grep -v 'running with root privileges' "$findings" || true
rm -f "$findings"
[ "$lintian_status" -eq 0 ] || fail "lintian found errors"
echo "ok: lintian finds no error"
