#!/usr/bin/env bash
# Checks the files of the built Debian packages by `dpkg-deb -c` and their control
# fields: every file of the install layout at its Debian place, nothing outside /usr, the
# dependencies, section and description that apt shows, and the debug symbols in
# lspreview-dbgsym; then lintian, pedantic and with its informational and experimental
# tags, which must find nothing that debian/lspreview.lintian-overrides does not explain.
#   tools/package-contents.sh [build/lspreview_VERSION-1_ARCH.deb]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deb=${1:-$(ls "${LSP_BUILD_DIR:-$here/build}"/lspreview_*.deb)}
dbgsym=$(dirname "$deb")/$(basename "$deb" | sed 's/^lspreview_/lspreview-dbgsym_/')
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
source "$here/tools/install-missing.sh"
install_missing lintian binutils file

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/lspreview ./usr/share/lspreview/default/lang.txt ./usr/share/lspreview/default/screen.png \
  ./usr/share/applications/org.orvanta.lspreview.desktop ./usr/share/mime/packages/x-lspreview-skin.xml \
  ./usr/share/metainfo/org.orvanta.lspreview.metainfo.xml ./usr/share/man/man1/lspreview.1.gz \
  ./usr/share/doc/lspreview/copyright ./usr/share/doc/lspreview/changelog.Debian.gz \
  ./usr/share/doc/lspreview/NEWS.gz ./usr/share/doc/lspreview/README.md.gz \
  ./usr/share/bash-completion/completions/lspreview \
  ./usr/share/lspreview/examples/midnight/midnight.lss ./usr/share/lspreview/examples/daylight/daylight.lss \
  ./usr/share/icons/hicolor/scalable/mimetypes/application-x-lspreview-skin.svg \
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

# the debug symbols of the program, found by its build id; the program stripped, and
# without the compiler's notes
[ -f "$dbgsym" ] || fail "no $dbgsym"
program=$(mktemp)
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/lspreview >"$program"
build_id=$(file "$program" | sed -n 's/.*BuildID\[sha1\]=\([0-9a-f]*\).*/\1/p')
sections=$(objdump -h "$program")
rm -f "$program"
[ -n "$build_id" ] || fail "the program has no build id"
grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug$" <<<"$(dpkg-deb -c "$dbgsym")" ||
  fail "$(basename "$dbgsym") holds no debug symbols of the program (build id $build_id)"
if grep -qE ' \.(comment|debug_info|symtab) ' <<<"$sections"; then
  fail "the program keeps a .comment, .debug_info or .symtab section"
fi
echo "ok: $(basename "$dbgsym") holds the program's debug symbols, the program is stripped"

findings=$(mktemp)
lintian --pedantic -I -E "$deb" "$dbgsym" >"$findings" 2>&1 || true
# every tag that is not explained by an override; lintian's own note about running as
# root is no finding. The debug symbols' package is made by debhelper and can carry no
# override: its documentation folder is the link to lspreview's that debhelper makes,
# which lintian says it cannot follow into another package.
left=$(grep -E '^[EWIPX]: ' "$findings" |
  grep -vx 'I: lspreview-dbgsym: cannot-check-whether-usr-share-doc-symlink-points-to-foreign-package' || true)
grep -v 'running with root privileges' "$findings" >&2 || true
rm -f "$findings"
[ -z "$left" ] || fail "lintian finds what no override explains"
echo "ok: lintian --pedantic -I -E finds nothing unexplained"
