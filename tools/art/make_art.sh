#!/usr/bin/env bash
# Builds the game's UI images from their sources: every SVG under art/ui/ is rasterised with
# rsvg-convert (librsvg2-bin) into assets/BuildIn/Sprites/, and every nine-slice frame gets its
# sprite file (the image plus the border that keeps its corners) beside it. Then the skin
# thumbnails are rendered from the 3D skins by the game's own renderer, when a build is given.
#
#   tools/art/make_art.sh [BUILD_DIR]        (`make art` runs it with the build folder)
#
# The PNGs are committed, so the game does not need this step to run; re-run it after changing
# an SVG or a skin. The same sources give the same pictures on the same librsvg.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-}
sprites="$root/assets/BuildIn/Sprites"
command -v rsvg-convert >/dev/null || { echo "make_art: rsvg-convert is missing (make deps)" >&2; exit 1; }

# raster SVG PNG: the SVG at its own size (its width and height attributes).
raster() { mkdir -p "$(dirname "$2")"; rsvg-convert --format=png --output="$2" "$1"; }

count=0
for svg in "$root"/art/ui/icons/*.svg; do raster "$svg" "$sprites/Icons/$(basename "${svg%.svg}").png"; count=$((count + 1)); done
for svg in "$root"/art/ui/box/*.svg; do raster "$svg" "$sprites/Box/$(basename "${svg%.svg}").png"; count=$((count + 1)); done
if compgen -G "$root/art/ui/hud/*.svg" >/dev/null; then
  for svg in "$root"/art/ui/hud/*.svg; do raster "$svg" "$sprites/HUD/$(basename "${svg%.svg}").png"; count=$((count + 1)); done
fi

# Frames and buttons: the image under UI/Images/, the sprite with its nine-slice border (left,
# bottom, right, top in pixels) as UI/<name>. A frame without a border is a plain image.
slice() {
  local name=$1 left=$2 bottom=$3 right=$4 top=$5
  raster "$root/art/ui/frames/$name.svg" "$sprites/UI/Images/$name.png"
  count=$((count + 1))
  cat > "$sprites/UI/$name.json" <<JSON
{
  "kind": "sprite",
  "texture": "BuildIn/Sprites/UI/Images/$name",
  "border": [$left, $bottom, $right, $top]
}
JSON
}
for button in Button_Green Button_Blue Button_Orange Button_Red Button_Gray; do slice "$button" 40 44 40 40; done
slice Popup_Frame 64 64 64 64
slice Popup_Header 96 24 96 24
slice Panel 40 40 40 40
slice Gauge_Back 24 20 24 20
slice Gauge_Fill 24 20 24 20
slice Cell_Frame 48 52 48 48
for plain in Button_Round Badge Roulette_Arrow; do
  raster "$root/art/ui/frames/$plain.svg" "$sprites/UI/$plain.png"; count=$((count + 1))
done
echo "make_art: $count images in ${sprites#$root/}"

if [[ -n "$build" && -x "$build/skinthumbs" ]]; then
  "$build/skinthumbs" --out "$sprites/Skin"
elif [[ -n "$build" ]]; then
  echo "make_art: no $build/skinthumbs, skin thumbnails left as they are" >&2
fi
