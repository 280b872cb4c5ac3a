# Sourced by tools/build.sh: build_package SOURCE_DIR BUILD_DIR makes the Debian packages
# of the sources with dpkg-buildpackage, as Debian builds every package, and copies them
# into BUILD_DIR; the last line printed is the program's package.
#
# dpkg-buildpackage writes its packages beside the tree it builds and its build files
# into the tree, so it builds a copy: BUILD_DIR/package/lspreview-VERSION holds the files
# of the clone (its changes not yet committed too, none that git ignores), and the
# packages, the .buildinfo, the .changes and the log land in BUILD_DIR/package. Every
# file of the packages is dated by the changelog's entry (SOURCE_DATE_EPOCH), so two
# builds of the same sources give the same bytes.
build_package() {
  local here=$1 build=$2
  local version upstream work tree
  version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
  upstream=${version%-*}
  work=$build/package
  tree=$work/lspreview-$upstream
  rm -rf "$work"
  mkdir -p "$tree"
  if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$here" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do
        # a file deleted but not yet committed is listed still
        if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
      done | tar --null --no-recursion -T - -cf -) | tar -xf - -C "$tree"
  else
    (cd "$here" && tar --exclude='./build*' --exclude=./.git -cf - .) | tar -xf - -C "$tree"
  fi
  # debhelper gives the build a home of its own; the compiler cache stays the user's
  if command -v ccache >/dev/null && [ -z "${CCACHE_DIR:-}" ]; then
    CCACHE_DIR=$(ccache -k cache_dir)
    export CCACHE_DIR
  fi
  echo "dpkg-buildpackage in $tree (log: $work/build.log)" >&2
  if ! (cd "$tree" && dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log" >&2
    echo "dpkg-buildpackage failed; the whole log is $work/build.log" >&2
    exit 1
  fi
  rm -f "$build"/lspreview_*.deb "$build"/lspreview-dbgsym_*.deb
  local arch
  arch=$(dpkg-architecture -q DEB_HOST_ARCH)
  cp "$work/lspreview-dbgsym_${version}_$arch.deb" "$work/lspreview_${version}_$arch.deb" "$build/"
  echo "$build/lspreview-dbgsym_${version}_$arch.deb"
  echo "$build/lspreview_${version}_$arch.deb"
}
