#!/bin/sh
# Rasterises the HUD's SVG sources into the built-in resources (rsvg-convert, librsvg2-bin).
# The locator arrows sit at the built-in root because the locator loads them by bare name.
# Run from anywhere; `make art` may call it. The PNGs are committed, so the game never needs it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out="$root/assets/BuildIn"
for name in LeftIndicator RightIndicator UpIndicator DownIndicator OnScreenIndicator; do
    rsvg-convert -w 96 -h 96 -o "$out/$name.png" "$here/$name.svg"
done
mkdir -p "$out/Sprites/Hud"
for name in Clock CommentBurst; do
    [ -f "$here/$name.svg" ] && rsvg-convert -o "$out/Sprites/Hud/$name.png" "$here/$name.svg"
done
echo "HUD images written under $out"
