#!/usr/bin/env bash
# Renders the committed PNG icons from their SVG sources (needs rsvg-convert,
# Debian package librsvg2-bin). Run after editing an SVG; the build itself
# uses the committed PNGs and needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48; do
    rsvg-convert -w $size -h $size keycaps.svg -o keycaps-$size.png
done
rsvg-convert -w 16 -h 16 writing-pad-16.svg -o writing-pad-16.png
for size in 32 48; do
    rsvg-convert -w $size -h $size writing-pad.svg -o writing-pad-$size.png
done
