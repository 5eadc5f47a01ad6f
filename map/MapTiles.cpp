/*
 * Cuts each axis into runs independently, then crosses the two lists into a grid of tiles, row by
 * row with columns running fastest.
 */
#include "map/MapTiles.h"

#include <algorithm>

namespace psiview {

namespace {

struct Span {
  std::int64_t From, Count, TexFrom, TexCount;
};

std::vector<Span> Spans(std::int64_t n, std::int64_t maxSize, bool borders) {
  if (n <= maxSize)
    return {{0, n, 0, n}};
  const std::int64_t inner = borders ? maxSize - 2 : maxSize;
  // Nine texels with inner 4 need 3 pieces of size 3, giving 3, 3, 3 instead of 4, 4, 1.
  const std::int64_t pieces = (n + inner - 1) / inner;
  // Even pieces, so that no sliver of a tile is left at the end.
  const std::int64_t size = (n + pieces - 1) / pieces;
  std::vector<Span> out;
  for (std::int64_t from = 0; from < n; from += size) {
    const std::int64_t count = std::min(size, n - from);
    // The border is clamped at the lattice's ends: of those three runs the first holds texels
    // 0..3, the middle one 2..6.
    const std::int64_t texFrom = borders ? std::max<std::int64_t>(from - 1, 0) : from;
    const std::int64_t texTo = borders ? std::min(from + count, n - 1) : from + count - 1;
    out.push_back({from, count, texFrom, texTo - texFrom + 1});
  }
  return out;
}

} // namespace

std::vector<MapTile> PlanTiles(std::int64_t columns, std::int64_t rows, std::int64_t maxSize,
                               bool borders) {
  std::vector<MapTile> tiles;
  // With borders, a maxSize of 2 would make inner zero and the division in Spans fail.
  if (columns <= 0 || rows <= 0 || maxSize < 3)
    return tiles;
  const std::vector<Span> across = Spans(columns, maxSize, borders),
                          up = Spans(rows, maxSize, borders);
  for (const Span &v : up)
    for (const Span &u : across)
      tiles.push_back(
          {u.From, v.From, u.Count, v.Count, u.TexFrom, v.TexFrom, u.TexCount, v.TexCount});
  return tiles;
}

} // namespace psiview
