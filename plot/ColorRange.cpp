/*
 * Turns the user's colour range setting and the plotted data into the value range the colours
 * span, and that range into the colour bar's ticks and note. SummarizePositive scans the cells for
 * what a log scale needs; its result feeds ResolveColorRange, whose mapping goes through
 * BarMapping when the colours have no special mapping, then to ColorBarTicks. The functions share
 * no state, so the caller must summarise the same window and quantity that it passes on as
 * extremes.
 */
#include "plot/ColorRange.h"

#include "colormap/PaletteKinds.h"
#include "plot/AxisTicks.h"
#include "plot/ShownValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace psiview {

namespace {

// "1e-03", "1e+00", "1e+12": the power of ten, with a full stop-free exponent.
std::string DecadeText(int exponent) {
  // to_chars writes no terminating null, so the text is appended up to the returned end; the
  // padding zero keeps one-digit exponents as wide as the "1e-03" that ColorBarFor measures.
  std::array<char, 16> digits{};
  const int magnitude = std::abs(exponent);
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
  std::string text = exponent < 0 ? "1e-" : "1e+";
  if (magnitude < 10)
    text += '0';
  text.append(digits.data(), end);
  return text;
}

std::vector<BarTick> LinearTicks(const ColorMapping &m) {
  const double lo = m.Lo, hi = m.Hi, mid = (hi + lo) * 0.5;
  return {{0.0, ScientificText(lo)}, {0.5, ScientificText(mid)}, {1.0, ScientificText(hi)}};
}

std::vector<BarTick> DecadeTicks(const ColorMapping &m, int mostTicks) {
  // A log mapping of data without positive values arrives here with an end at 0 and gets no ticks,
  // as log10 has no finite value there.
  if (!(m.Lo > 0.0 && m.Hi > 0.0) || !std::isfinite(m.Lo) || !std::isfinite(m.Hi))
    return {};
  const double lo = std::min(m.Lo, m.Hi), hi = std::max(m.Lo, m.Hi);
  // A relative slack of 1e-9 keeps a decade that an end misses by a rounding step.
  const int first = static_cast<int>(std::ceil(std::log10(lo) - 1e-9));
  const int last = static_cast<int>(std::floor(std::log10(hi) + 1e-9));
  // No power of ten lies inside, as for 2 to 5 (first 1, last 0), so the two ends are labelled
  // instead.
  if (first > last)
    return {{MappedPosition(m, m.Lo), ScientificText(m.Lo)},
            {MappedPosition(m, m.Hi), ScientificText(m.Hi)}};
  const int most = std::max(mostTicks, 2);
  const int count = last - first + 1;
  // Rounded up so the count stays within most: 1e-12 to 1 has 13 decades, and with most 5 every
  // third is labelled, from -12 to 0. The last decade can go unlabelled when the stride passes
  // over it.
  const int every = (count + most - 1) / most;
  std::vector<BarTick> ticks;
  for (int e = first; e <= last; e += every)
    ticks.push_back({MappedPosition(m, std::pow(10.0, e)), DecadeText(e)});
  return ticks;
}

} // namespace

std::string ColorRangeProblem(const ColorRangeSetting &s) {
  if (!std::isfinite(s.Lo) || !std::isfinite(s.Hi))
    return "Granice zakresu kolorów muszą być liczbami skończonymi.";
  // Negated so that equal ends are refused too.
  if (!(s.Lo < s.Hi))
    return "Dolna granica zakresu kolorów musi być mniejsza od górnej.";
  if (s.Log && !(s.Lo > 0.0))
    return "W skali logarytmicznej dolna granica zakresu kolorów musi być większa od 0.";
  return {};
}

PositiveSummary SummarizePositive(const CellArray &cells, const IndexWindow &w, bool showPsi2) {
  PositiveSummary out;
  if (!cells.IsAllocated())
    return out;
  const std::int32_t ix0 = std::max(w.IxFrom, 0), ix1 = std::min(w.IxTo, cells.Nx() - 1);
  const std::int32_t iy0 = std::max(w.IyFrom, 0), iy1 = std::min(w.IyTo, cells.Ny() - 1);
  // The points a decade scale leaves out are those the plot leaves out.
  const ShownValue shown(showPsi2, true);
  for (std::int32_t ix = ix0; ix <= ix1; ++ix) {
    const GridCell *row = cells[ix];
    for (std::int32_t iy = iy0; iy <= iy1; ++iy) {
      const float d = shown.Of(row[iy].Value);
      if (!shown.LeftOutShown(d)) {
        // Zero stands for "none found yet" and remains if no value qualifies.
        if (out.MinPositive == 0.0 || d < out.MinPositive)
          out.MinPositive = d;
      } else if (!std::isnan(d)) {
        ++out.NotPositive;
      }
    }
  }
  return out;
}

ColorMapping ResolveColorRange(const ColorRangeSetting &setting, const ValueExtremes &extremes,
                               bool showPsi2, std::int16_t paletteKind,
                               const PositiveSummary &positive) {
  ColorMapping m;
  m.Log = setting.Log;
  // An invalid fixed range is ignored and the data's extremes are used.
  const bool fixed = setting.Fixed && ColorRangeProblem(setting).empty();
  m.MarkOutside = fixed && setting.MarkOutside;
  m.Active = fixed || setting.Log || PaletteKinds::IsDiverging(paletteKind);
  if (fixed) {
    m.Lo = setting.Lo;
    m.Hi = setting.Hi;
    return m;
  }
  m.Lo = showPsi2 ? extremes.Psi2Min : extremes.PsiMin;
  m.Hi = showPsi2 ? extremes.Psi2Max : extremes.PsiMax;
  if (setting.Log) {
    m.Lo = positive.MinPositive;
    if (!(m.Hi > 0.0))
      m.Hi = 0.0;
  } else if (PaletteKinds::IsDiverging(paletteKind)) {
    // Symmetric about zero, so zero falls on the palette's middle: -2 to 5 becomes -5 to 5.
    const double reach = std::max(std::abs(m.Lo), std::abs(m.Hi));
    m.Lo = -reach;
    m.Hi = reach;
  }
  return m;
}

std::vector<BarTick> ColorBarTicks(const ColorMapping &mapping, int mostTicks) {
  return mapping.Log ? DecadeTicks(mapping, mostTicks) : LinearTicks(mapping);
}

ColorMapping BarMapping(const ColorMapping &colors, const ValueExtremes &extremes, bool showPsi2) {
  if (colors.Active)
    return colors;
  ColorMapping plain;
  plain.Lo = showPsi2 ? extremes.Psi2Min : extremes.PsiMin;
  plain.Hi = showPsi2 ? extremes.Psi2Max : extremes.PsiMax;
  return plain;
}

std::string NotPositiveNote(const ColorMapping &mapping, std::int64_t notPositive) {
  if (!mapping.Log || notPositive <= 0)
    return {};
  // Holds the last two digits, since Polish plurals treat 12 to 14 apart: 22 takes "punkty", 12
  // and 21 "punktów".
  const std::int64_t tens = notPositive % 100, units = notPositive % 10;
  const char *noun = notPositive == 1                                       ? "punkt"
                     : units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? "punkty"
                                                                            : "punktów";
  return "skala log.: pominięto " + std::to_string(notPositive) + " " + noun + " <= 0";
}

} // namespace psiview
