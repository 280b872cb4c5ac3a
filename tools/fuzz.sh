#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each of them in turn.
#   tools/fuzz.sh [SECONDS] [TARGET...]   SECONDS per target (default 600), all targets by default
# The build goes to build-fuzz/ (or $LSP_FUZZ_BUILD_DIR). Each target starts from its seed
# corpus in fuzz/corpus/<target>/ and first replays the crashes kept in
# fuzz/regressions/<target>/; units it finds stay in the build folder, crash inputs go to
# <build>/crashes/<target>/. Exits non-zero when a target crashed, leaked, hung or ran
# out of memory.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
build=${LSP_FUZZ_BUILD_DIR:-$here/build-fuzz}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_skinconfig fuzz_captions fuzz_skininfo fuzz_strtoint fuzz_strtobool fuzz_colour fuzz_tbitmapplus
           fuzz_wholeskin fuzz_skinnumbers fuzz_gallerypart fuzz_checkreport fuzz_skinarchive fuzz_pngrows)
fi

packages=(cmake ninja-build clang libclang-rt-14-dev llvm pkg-config qt6-base-dev qt6-svg-dev qt6-image-formats-plugins libgl-dev
          fonts-dejavu-core libdeflate-dev libpng-dev libtiff-dev zlib1g-dev libarchive-dev)
source "$here/tools/install-missing.sh"
install_missing "${packages[@]}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DLSP_BUILD_FUZZERS=ON -DLSP_BUILD_TESTS=OFF -DLSP_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" --target lsp_fuzzers --parallel "${LSP_FUZZ_JOBS:-$(nproc)}"

# The targets write their input to a file for every run: memory is much quicker than a disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:print_stacktrace=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tools/lsan.supp:print_suppressions=0}
failed=()
for target in "${targets[@]}"; do
  binary="$build/bin/$target"
  corpus="$build/corpus/$target"
  crashes="$build/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  regressions=("$here/fuzz/regressions/$target"/*)
  if [ -e "${regressions[0]}" ]; then
    echo "== $target: replaying ${#regressions[@]} kept crash input(s)"
    if ! "$binary" -rss_limit_mb=2048 "${regressions[@]}" >"$build/$target.replay.log" 2>&1; then
      tail -n 40 "$build/$target.replay.log"
      failed+=("$target (kept crash)")
      continue
    fi
  fi
  echo "== $target: fuzzing for $seconds s"
  if "$binary" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$corpus" "$here/fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$build/$target.log" | tail -n 2 || true
  else
    tail -n 60 "$build/$target.log"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
echo "Fuzzing: ${#targets[@]} target(s), no crash"
