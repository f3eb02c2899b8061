#!/usr/bin/env bash
# Draws the program's three pictures with ImageMagick; run it again after changing a picture here.
#   avtoriz.jpg  login window      346 x 324
#   ksklad.jpg   warehouse         648 x 492
#   rzala.jpg    sales floor       452 x 405
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A cardboard box: left top width height.
box() {
  local x=$1 y=$2 w=$3 h=$4
  echo "fill #c9a46c stroke #8a6a3c stroke-width 1 rectangle $x,$y $((x + w)),$((y + h))"
  echo "fill #e3cfa4 stroke none rectangle $((x + w / 2 - 3)),$y $((x + w / 2 + 3)),$((y + h / 3))"
  echo "fill #8a6a3c stroke none rectangle $((x + 4)),$((y + h - 8)) $((x + 14)),$((y + h - 5))"
}

# --- login window: a calm shop front with an awning, a bag and a stack of boxes ---------------------------------
{
  for i in $(seq 0 8); do
    x=$((i * 40))
    [ $((i % 2)) -eq 0 ] && c='#5b8fa8' || c='#f4f1ea'
    echo "fill $c stroke none rectangle $x,0 $((x + 40)),16"
    echo "fill $c stroke none circle $((x + 20)),16 $((x + 20)),36"
  done
  echo "fill #b9a27f stroke none rectangle 0,302 346,324"
  echo "fill #a48d69 stroke none rectangle 0,300 346,303"
  # shopping bag on the left
  echo "fill none stroke #3f6f86 stroke-width 4 arc 28,212 76,252 180,360"
  echo "fill #6fa0b6 stroke #3f6f86 stroke-width 2 roundrectangle 20,232 84,300 6,6"
  echo "fill #f4f1ea stroke none circle 52,266 52,276"
  # boxes on the right
  box 258 256 70 44
  box 266 214 54 42
  box 276 180 36 34
}  > "$work/avtoriz.mvg"
convert -size 346x324 gradient:'#e4edf4-#f5eee1' -draw "$(cat "$work/avtoriz.mvg")" -quality 86 avtoriz.jpg

# --- warehouse: racks of boxes under a sign ----------------------------------------------------------------------
{
  echo "fill #8f9aa3 stroke none rectangle 0,380 648,492"
  for i in $(seq 0 12); do echo "stroke #7f8a93 stroke-width 1 line $((i * 54)),380 $((i * 54 - 60)),492"; done
  echo "fill #e9b949 stroke none rectangle 0,372 648,380"
  # three racks, three shelves each
  for r in 0 1 2; do
    x0=$((28 + r * 208))
    echo "fill #3d6e8c stroke none rectangle $x0,90 $((x0 + 10)),380"
    echo "fill #3d6e8c stroke none rectangle $((x0 + 178)),90 $((x0 + 188)),380"
    for s in 0 1 2; do
      y=$((170 + s * 100))
      echo "fill #e07b39 stroke none rectangle $x0,$y $((x0 + 188)),$((y + 8))"
      bx=$((x0 + 16))
      for k in 0 1 2; do
        h=$(( 46 + ((r * 7 + s * 5 + k * 11) % 4) * 8 ))
        w=$(( 42 + ((r + s + k) % 3) * 6 ))
        box $bx $((y - h)) $w $h
        bx=$((bx + w + 8))
      done
    done
  done
  # pallet with boxes in front
  echo "fill #b08a57 stroke #7d5f38 stroke-width 2 rectangle 250,452 398,466"
  box 256 400 64 52
  box 326 408 66 44
  # sign
  echo "fill #f4f1ea stroke #3d6e8c stroke-width 3 roundrectangle 234,22 414,70 10,10"
} > "$work/ksklad.mvg"
convert -size 648x492 gradient:'#dde6ec-#c3ced6' -draw "$(cat "$work/ksklad.mvg")" \
  -font "$font" -pointsize 30 -fill '#3d6e8c' -gravity north -annotate +0+27 'Склад' -quality 84 ksklad.jpg

# --- sales floor: shelves of goods, a counter and a sign ------------------------------------------------------
{
  echo "fill #d8c7a8 stroke none rectangle 0,330 452,405"
  for i in $(seq 0 9); do echo "stroke #cbb895 stroke-width 1 line 0,$((330 + i * 8)) 452,$((330 + i * 8))"; done
  colours=('#d9534f' '#5b8fa8' '#7bb36b' '#e9b949' '#9b7cb6' '#e07b39')
  for s in 0 1 2; do
    y=$((150 + s * 62))
    echo "fill #ffffff stroke #b7c3bb stroke-width 1 rectangle 24,$((y - 56)) 428,$y"
    echo "fill #8d6e4f stroke none rectangle 24,$y 428,$((y + 7))"
    x=34
    k=0
    while [ $x -lt 410 ]; do
      c=${colours[$(( (k + s * 2) % 6 ))]}
      if [ $(( (k + s) % 3 )) -eq 0 ]; then
        echo "fill $c stroke none roundrectangle $x,$((y - 40)) $((x + 18)),$y 4,4"
        echo "fill #f4f1ea stroke none rectangle $((x + 3)),$((y - 28)) $((x + 15)),$((y - 18))"
      elif [ $(( (k + s) % 3 )) -eq 1 ]; then
        echo "fill $c stroke none rectangle $x,$((y - 30)) $((x + 20)),$y"
        echo "fill #ffffff stroke none circle $((x + 10)),$((y - 15)) $((x + 10)),$((y - 10))"
      else
        echo "fill $c stroke none ellipse $((x + 10)),$((y - 12)) 10,12 0,360"
      fi
      x=$((x + 28))
      k=$((k + 1))
    done
  done
  # counter with a till
  echo "fill #6b8f7a stroke #4d6b5a stroke-width 2 rectangle 250,300 440,372"
  echo "fill #f4f1ea stroke none rectangle 250,300 440,308"
  echo "fill #4a4f55 stroke none rectangle 360,270 418,300"
  echo "fill #a9d6c2 stroke none rectangle 366,276 412,288"
  # a basket on the floor
  echo "fill none stroke #5b8fa8 stroke-width 3 arc 52,318 104,358 180,360"
  echo "fill #5b8fa8 stroke #3f6f86 stroke-width 2 polygon 46,338 110,338 102,378 54,378"
  # sign
  echo "fill #6b8f7a stroke none roundrectangle 126,18 326,58 10,10"
} > "$work/rzala.mvg"
convert -size 452x405 gradient:'#eef3ea-#dfe8da' -draw "$(cat "$work/rzala.mvg")" \
  -font "$font" -pointsize 22 -fill '#f4f1ea' -gravity north -annotate +0+26 'Торговый зал' -quality 84 rzala.jpg
