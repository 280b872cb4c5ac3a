#!/usr/bin/env bash
# Installs what the previewer needs (Debian 12), builds it out of source and then
#   tools/build.sh run   starts the previewer on the bundled large example skin
#   tools/build.sh test  runs every test
#   tools/build.sh package  makes the Debian packages build/lspreview_VERSION-1_ARCH.deb and
#                        its debug symbols build/lspreview-dbgsym_VERSION-1_ARCH.deb with
#                        dpkg-buildpackage, from a copy of the sources in build/package/
#                        (DEB_BUILD_OPTIONS=nocheck: without the core tests it runs)
#   tools/build.sh sanitize  builds everything with AddressSanitizer and
#                        UndefinedBehaviorSanitizer (in build-asan/, or $LSP_ASAN_BUILD_DIR)
#                        and runs every test there; any finding fails the run
#   tools/build.sh thread    builds with ThreadSanitizer (in build-tsan/, or
#                        $LSP_TSAN_BUILD_DIR) and runs the gallery test, whose renderers
#                        run on many threads at once; a data race fails the run
# Safe to run again: it installs only what is missing and rebuilds only what changed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-run}
build=${LSP_BUILD_DIR:-$here/build}

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
          qt6-image-formats-plugins libgl-dev
          fonts-dejavu-core ccache qt6-svg-dev libdeflate-dev libpng-dev libtiff-dev zlib1g-dev libarchive-dev)
if [ "$mode" = test ] || [ "$mode" = sanitize ] || [ "$mode" = thread ]; then
  # fonts-liberation2: the faces that the phone's glyph tables were drawn from, against
  # which the tests hold them
  packages+=(fonts-liberation2 xvfb xauth xdotool imagemagick openbox x11-utils desktop-file-utils appstream xdg-utils
             libfile-mimeinfo-perl shared-mime-info unzip chromium)
fi
if [ "$mode" = package ]; then
  packages+=(dpkg-dev debhelper make file)
fi
cmake_options=()
if [ "$mode" = sanitize ]; then
  build=${LSP_ASAN_BUILD_DIR:-$here/build-asan}
  cmake_options=(-DLSP_SANITIZE=ON)
fi
if [ "$mode" = thread ]; then
  build=${LSP_TSAN_BUILD_DIR:-$here/build-tsan}
  cmake_options=(-DLSP_THREAD_SANITIZE=ON)
fi
source "$here/tools/install-missing.sh"
install_missing "${packages[@]}"

if [ "$mode" = package ]; then
  # The package is built as Debian builds every package: dpkg-buildpackage in a copy of
  # the sources (its files land beside the tree it builds), with the build dependencies
  # of debian/control.
  source "$here/tools/package-build.sh"
  build_package "$here" "$build"
  exit 0
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_options[@]}" >/dev/null
if [ "$mode" = thread ]; then
  cmake --build "$build" --parallel --target tst_gallery lspreview skincorpus
else
  cmake --build "$build" --parallel
fi

case "$mode" in
  run)
    skin="$here/examples/midnight/midnight.lss"
    [ -f "$skin" ] || skin=""
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display here, so no window: the example skin's five screens go to $build/shots instead."
      rm -rf "$build/shots"
      exec "$build/bin/lspreview" --shots "$build/shots" "$here/examples/midnight/midnight.lss"
    fi
    exec "$build/bin/lspreview" $skin
    ;;
  test)
    cd "$build"
    ctest --output-on-failure --timeout 600 -j"$(nproc)"
    ;;
  sanitize)
    cd "$build"
    # Undefined behaviour must stop the test as an error does, or it passes unseen.
    # Full stacks even through system libraries built without frame pointers, so that the
    # suppressions of tools/lsan.supp match only what they name.
    export ASAN_OPTIONS=halt_on_error=1:print_stacktrace=1:detect_leaks=1:fast_unwind_on_malloc=0
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS=suppressions=$here/tools/lsan.supp:print_suppressions=0
    ctest --output-on-failure --timeout 1800 -j"$(nproc)"
    ;;
  thread)
    cd "$build"
    # The test starts the program (a fork) before it starts threads of its own, which
    # the sanitizer refuses by default although the child execs at once.
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$here/tools/tsan.supp"
    ctest --output-on-failure --timeout 1800 -R tst_gallery
    ;;
  *)
    echo "usage: tools/build.sh [run|test|sanitize|thread|package]" >&2
    exit 2
    ;;
esac
