#!/usr/bin/env bash
# Renders the shop's icon (org.trovel.Trovel.svg, drawn by hand) at the hicolor theme's sizes with rsvg-convert
# (Debian's librsvg2-bin); run it again after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" org.trovel.Trovel.svg -o "hicolor/${size}x${size}/apps/org.trovel.Trovel.png"
done
