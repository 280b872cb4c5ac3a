#!/usr/bin/env bash
# Reports the previewer's speed and memory on this machine, for docs/performance.md:
#   - Google Benchmark figures of the engine (skin load, compositions, a soft-key click,
#     a screenshot encode), Release build in build-bench/;
#   - the whole-process time of `lspreview --render` and `lspreview --shots` on the large
#     example skin (mean of N runs);
#   - the peak resident memory of the window program after loading that skin, under Xvfb.
# Usage: tools/perf.sh [runs]   (default 20)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
build=${LSP_BENCH_BUILD_DIR:-$here/build-bench}
skin="$here/examples/midnight/midnight.lss"

source "$here/tools/install-missing.sh"
install_missing libbenchmark-dev xvfb xauth

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLSP_BUILD_BENCHMARKS=ON -DLSP_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel >/dev/null

echo "## Machine"
echo "- $(lscpu | sed -n 's/^Model name:[[:space:]]*//p'), $(nproc) cores, $(free -g | awk '/Mem:/ {print $2}') GiB"
echo "- $(uname -sr), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "## Engine (Google Benchmark)"
echo '```'
"$build/bin/bench_preview" --benchmark_min_time=0.2 2>/dev/null
"$build/bin/bench_reload" --benchmark_min_time=0.5 2>/dev/null | tail -n +4
echo '```'
echo

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mean_ms() { # command... : mean wall time of $runs runs, in ms
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000000 ))
}
echo "## Whole process (mean of $runs runs)"
echo "- lspreview --render: $(mean_ms "$build/bin/lspreview" --render "$work/r.png" "$skin") ms"
echo "- lspreview --shots: $(mean_ms bash -c "rm -rf '$work/s'; mkdir '$work/s'; '$build/bin/lspreview' --shots '$work/s' '$skin'") ms"
echo

unset QT_QPA_PLATFORM
rss=$(xvfb-run -a -s "-screen 0 640x480x24" bash -c "
  '$build/bin/lspreview' '$skin' & pid=\$!
  sleep 3
  grep VmHWM /proc/\$pid/status | awk '{print \$2}'
  kill \$pid" 2>/dev/null)
echo "## Window program"
echo "- peak resident memory after loading the skin, under Xvfb: $((rss / 1024)) MB ($rss kB)"
