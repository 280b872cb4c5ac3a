#!/usr/bin/env bash
# Redraws the program's `default` folder and the example skins:
#   tools/make-skins.sh
# builds the drawing program skingen, runs it into resources/default and examples/*,
# then turns the GIF frames it drew into GIF files with ImageMagick (Qt writes no GIF).
# The generated files are committed, so that nobody needs this to use the skins.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${LSP_BUILD_DIR:-$here/build}

for tool in convert identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "make-skins.sh needs ImageMagick (apt-get install imagemagick)" >&2
    exit 1
  fi
done

cmake -S "$here" -B "$build" -G Ninja -DLSP_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" --target skingen

frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bin/skingen" "$here" "$frames"

# Each GIF: frames flattened onto white, white made the transparent colour and kept
# white in the palette, since the preview keys its idle icons on the colour of the
# bottom-left pixel. Frames are whole pictures, each cleared before the next.
while IFS=$'\t' read -r gif delay first rest; do
  [ -n "$gif" ] || continue
  IFS=$'\t' read -r -a more <<<"$rest"
  convert -delay "$delay" -loop 0 -dispose background "$first" "${more[@]}" \
    -background white -alpha remove -alpha off +dither -colors 255 \
    -transparent white -transparent-color white "$gif"
  echo "$(identify -format '%f %wx%h %n frame(s)\n' "$gif" | head -n 1)"
done <"$frames/gifs.txt"
echo "Skins drawn into $here/resources/default and $here/examples"
