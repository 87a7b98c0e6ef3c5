#!/bin/sh
# Draws the wizard's button pictures: the folder of the browse buttons, the colour palette of
# the colour buttons and the letter A before a folder of the font button.
set -eu
cd "$(dirname "$0")"

folder() { # $1 = output, $2 = extra drawing
  convert -size 32x32 xc:none \
    -stroke '#7A5A00' -strokewidth 1 \
    -fill '#E8B830' -draw 'polygon 2,7 12,7 15,10 29,10 29,13 2,13' \
    -fill '#F8D860' -draw 'polygon 2,12 29,12 29,27 2,27' \
    -stroke '#FFF0A0' -draw 'line 3,13 28,13' \
    "$@"
}

folder folder32.png

folder -stroke '#000080' -strokewidth 1 -fill '#1040C0' \
  -font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf -pointsize 22 \
  -draw "text 8,29 'A'" fontfolder32.png

convert -size 16x16 xc:none \
  -stroke '#6B4A20' -strokewidth 1 -fill '#E8C890' -draw 'ellipse 8,8 7,6 0,360' \
  -stroke none -fill none -draw 'point 0,0' \
  -fill '#FFFFFF' -stroke '#6B4A20' -draw 'circle 10,10 11,11' \
  -stroke none \
  -fill '#E00000' -draw 'rectangle 4,4 5,5' \
  -fill '#00A000' -draw 'rectangle 7,3 8,4' \
  -fill '#0000E0' -draw 'rectangle 10,4 11,5' \
  -fill '#E0E000' -draw 'rectangle 3,8 4,9' \
  -fill '#A000A0' -draw 'rectangle 6,10 7,11' \
  palette16.png
