#!/usr/bin/env bash
# Fills OUT/<fuzzer>/ with seed inputs from the test fixtures. The value loader's
# inputs start with four shape bytes (see fuzz/fuzz_value_loader.cpp); its seeds get
# a few shapes in front of each fixture.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: fuzz-seeds.sh OUT}
rm -rf "$out"
mkdir -p "$out"/fuzz_header_scan "$out"/fuzz_grid_line "$out"/fuzz_grid_par "$out"/fuzz_value_loader

i=0
while IFS= read -r -d '' f; do
  i=$((i + 1))
  case "$f" in
  *.par) cp "$f" "$out/fuzz_grid_par/seed-$i" ;;
  *)
    cp "$f" "$out/fuzz_header_scan/seed-$i"
    cp "$f" "$out/fuzz_grid_line/seed-$i"
    # nx 2 ny 2, column 3 of 3, 2 header lines, 1 and 3 threads; nx 3 ny 1, column 1 of 1.
    j=0
    for shape in '\x12\x1b\x02\x00' '\x12\x1b\x02\x02' '\x0b\x09\x00\x01'; do
      j=$((j + 1))
      { printf "$shape"; head -c 4000 "$f"; } >"$out/fuzz_value_loader/seed-$i-$j"
    done
    ;;
  esac
done < <(find tests/data -type f ! -name '*.md' -size -64k -print0 | sort -z)
