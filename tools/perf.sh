#!/usr/bin/env bash
# Reports the previewer's speed and memory on this machine, for docs/performance.md:
#   - Google Benchmark figures of the engine (skin load, compositions, a soft-key click,
#     a screenshot encode), Release build in build-bench/;
#   - the whole-process time of `lspreview --render` and `lspreview --shots` on the large
#     example skin (mean of N runs);
#   - the peak resident memory of the window program after loading that skin, under Xvfb;
#   - whole-process times with hyperfine and instruction counts with callgrind (steady
#     on a busy machine, where wall times are not) of --version, --render and --shots;
#   - a gallery of 1,000 skins made by skincorpus: wall time, CPU time, skins per second.
# Usage: tools/perf.sh [runs] [gallery skins]   (default 20, 1000)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
skins=${2:-1000}
build=${LSP_BENCH_BUILD_DIR:-$here/build-bench}
skin="$here/examples/midnight/midnight.lss"

source "$here/tools/install-missing.sh"
install_missing libbenchmark-dev xvfb xauth hyperfine valgrind imagemagick

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLSP_BUILD_BENCHMARKS=ON -DLSP_BUILD_TESTS=OFF \
  -DLSP_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" --parallel >/dev/null

echo "## Machine"
echo "- $(lscpu | sed -n 's/^Model name:[[:space:]]*//p'), $(nproc) cores, $(free -g | awk '/Mem:/ {print $2}') GiB"
echo "- $(uname -sr), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "## Engine (Google Benchmark)"
echo '```'
"$build/bin/bench_preview" --benchmark_min_time=0.2 2>/dev/null
"$build/bin/bench_reload" --benchmark_min_time=0.5 2>/dev/null | tail -n +4
"$build/bin/bench_sheets" --benchmark_min_time=0.2 2>/dev/null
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
echo "## Whole process with hyperfine ($runs runs after 3 warm-ups)"
hyperfine --style basic --warmup 3 --runs "$runs" -N --export-markdown "$work/h.md" \
  "$build/bin/lspreview --version" \
  "$build/bin/lspreview --render $work/r.png $skin" \
  "$build/bin/lspreview --storyboard $work/b.png $skin" >/dev/null 2>&1
sed "s#$build/bin/##g; s#$work/##g; s#$here/##g" "$work/h.md"
echo
echo "## Instructions per process (callgrind)"
for args in "--version" "--render $work/r.png $skin" "--storyboard $work/b.png $skin"; do
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$build/bin/lspreview" $args >/dev/null 2>"$work/cg.log"
  echo "- lspreview ${args//$work\//}: $(sed -n 's/.*refs: *//p' "$work/cg.log" | tr -d ,) instructions" | sed "s#$here/##g"
done
echo
# Mean CPU time (user + system) of two commands run alternately, $runs times each, so that
# both see the same machine; prints both and their ratio.
paired_cpu() { # "A" "B": each a command line
  rm -f "$work/a.time" "$work/b.time"
  for _ in $(seq "$runs"); do
    # shellcheck disable=SC2086 # the command lines are split into their words
    /usr/bin/time -a -o "$work/a.time" -f "%U %S" $1 >/dev/null 2>&1
    # shellcheck disable=SC2086
    /usr/bin/time -a -o "$work/b.time" -f "%U %S" $2 >/dev/null 2>&1
  done
  local a b
  a=$(awk '{s += $1 + $2} END {printf "%.1f", 1000 * s / NR}' "$work/a.time")
  b=$(awk '{s += $1 + $2} END {printf "%.1f", 1000 * s / NR}' "$work/b.time")
  local shown
  for shown in "$1:$a" "$2:$b"; do
    shown=$(sed "s#$build/bin/##g; s#$work/##g; s#$here/##g; s#[[:space:]]\+# #g" <<<"$shown")
    [ ${#shown} -le 110 ] || shown="${shown:0:80} ... ${shown##* }"
    echo "- ${shown%:*}: ${shown##*:} ms"
  done
  echo "- ratio: $(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", b / a}')"
}
echo "## Paired processes (CPU time, mean of $runs pairs)"
paired_cpu "$build/bin/lspreview --version" "$build/bin/lspreview --render $work/r.png $skin"
# the browser screen of the large example composed by hand with ImageMagick: 12 pictures, 3 texts
art=$(dirname "$skin")
magick_screen="convert -size 176x205 xc:black"
for placed in ic_bg.png+0+0 ic_top.png+0+0 ic_scr_top.png+169+17 ic_scr_bottom.png+169+160 ic_selector.png+2+79 \
              ic_ls_folder.png+4+21 ic_ls_file.png+4+41 ic_ls_music.png+4+61 ic_ls_picture.png+4+81 \
              ic_ls_text.png+4+101 ic_softbar.png+0+185 ic_menu.png+75+187; do
  magick_screen+=" $art/${placed%%+*} -geometry +${placed#*+} -composite"
done
magick_screen+=" -fill white -font DejaVu-Sans-Bold -pointsize 11 -annotate +58+13 Медиатека"
magick_screen+=" -annotate +8+199 Старт -annotate +130+199 Назад $work/magick.png"
paired_cpu "$magick_screen" "$build/bin/lspreview --render $work/r.png $skin"
echo

echo "## Gallery of $skins generated skins (--jobs $(nproc))"
"$build/bin/skincorpus" "$here/examples" "$work/corpus" "$skins"
/usr/bin/time -f "%e %U %S" -o "$work/time" "$build/bin/lspreview" --gallery "$work/gallery" "$work/corpus" >/dev/null 2>&1 || true
read -r wall user system <"$work/time"
awk -v n="$skins" -v w="$wall" -v u="$user" -v s="$system" -v c="$(nproc)" 'BEGIN {
  printf "- wall %.1f s: %.0f skins/s\n", w, n / w
  printf "- CPU %.1f s (user %.1f, system %.1f): %.1f ms a skin, %.0f skins/s on %d free cores\n",
         u + s, u, s, 1000 * (u + s) / n, c * n / (u + s), c }'
echo

unset QT_QPA_PLATFORM
rss=$(xvfb-run -a -s "-screen 0 640x480x24" bash -c "
  '$build/bin/lspreview' '$skin' & pid=\$!
  sleep 3
  grep VmHWM /proc/\$pid/status | awk '{print \$2}'
  kill \$pid" 2>/dev/null)
echo "## Window program"
echo "- peak resident memory after loading the skin, under Xvfb: $((rss / 1024)) MB ($rss kB)"
