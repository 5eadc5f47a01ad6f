#!/usr/bin/env bash
# Looks at a capture of the main window: CHECK is "plot" (lit pixels in the plot area
# on the black background, at least MIN of them) or "bar" (a row in the lower right
# that runs from dark to light over at least 100 pixels: the grey colour bar) or
# "nobar" (no such row). Prints what it found; exit status 0 when the check holds.
set -euo pipefail
shot=${1:?usage: check-shot.sh SHOT.png plot|bar|nobar [MIN]}
check=${2:?}
min=${3:-500}
read -r w h < <(identify -format '%w %h\n' "$shot")

# One "x y r g b" line per pixel of the region WxH+X+Y, 8 bits per channel.
pixels() {
  convert "$shot" -crop "$1" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' '!/^#/ { print $1, $2, $3, $4, $5 }'
}

case "$check" in
plot)
  # The plot area: above the colour bar, away from the caption-less border.
  lit=$(pixels "$((w - 40))x$((h * 3 / 4))+20+10" | awk '$3 + $4 + $5 > 0 { n++ } END { print n + 0 }')
  echo "plot: $lit lit pixels"
  [ "$lit" -ge "$min" ]
  ;;
bar | nobar)
  # Per row of the lower right quarter, the longest run of grey pixels whose level
  # never falls, and the levels at its two ends.
  best=$(pixels "$((w / 2))x$((h / 4))+$((w / 2))+$((h * 3 / 4))" | awk '
    { grey = ($3 == $4 && $4 == $5) }
    $2 != row { row = $2; len = 0 }
    {
      if (grey && len > 0 && $3 >= last) { len++ } else if (grey) { len = 1; first = $3 } else { len = 0 }
      last = $3
      if (len > 0 && first <= 40 && $3 >= 215 && len > bestLen) { bestLen = len; bestRow = row }
    }
    END { print bestLen + 0, bestRow + 0 }')
  read -r len row <<<"$best"
  echo "bar: longest dark-to-light run $len pixels (row $row of the lower right)"
  if [ "$check" = bar ]; then [ "$len" -ge 100 ]; else [ "$len" -lt 100 ]; fi
  ;;
*)
  echo "unknown check $check" >&2
  exit 2
  ;;
esac
