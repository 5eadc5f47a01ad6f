#include "plot/ReadoutText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace psiview {

namespace {

std::string Chars(double value, std::chars_format format, int precision) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

// Drops the zeros after the last significant decimal (and a bare point); "-0" is 0.
std::string Trimmed(std::string text) {
  if (text.find('.') != std::string::npos && text.find_first_of("eE") == std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
      text.pop_back();
  }
  if (text == "-0")
    text = "0";
  return text;
}

int Decade(double v) {
  return static_cast<int>(std::floor(std::log10(std::fabs(v))));
}

// Plain up to these magnitudes and decimals; beyond, an exponent reads better.
constexpr double kPlainAbove = 1e-4, kPlainBelow = 1e12;
constexpr int kPlainDecimals = 12;

} // namespace

std::string CoordinateText(double value, double spacing) {
  if (!std::isfinite(value))
    return Chars(value, std::chars_format::general, 6);
  if (!(std::fabs(spacing) > 0) || !std::isfinite(spacing))
    return Trimmed(Chars(value, std::chars_format::general, 6));
  // One decimal beyond the spacing's first digit.
  const int decimals = std::max(0, 1 - Decade(spacing));
  const bool plain = decimals <= kPlainDecimals && std::fabs(value) < kPlainBelow;
  if (plain)
    return Trimmed(Chars(value, std::chars_format::fixed, decimals));
  // As many significant digits as the spacing's place needs below the value's.
  const int top = value != 0 ? Decade(value) : Decade(spacing);
  const int digits = std::clamp(top - Decade(spacing) + 2, 2, 17);
  return Chars(value, std::chars_format::scientific, digits - 1);
}

std::string ValueText(double value) {
  if (value == 0)
    return "0";
  const double m = std::fabs(value);
  if (!std::isfinite(value) || m < kPlainAbove || m >= 1e7)
    return Chars(value, std::chars_format::general, 6);
  return Trimmed(Chars(value, std::chars_format::fixed, std::max(0, 5 - Decade(value))));
}

std::string ReadoutText(double x, double dx, double y, double dy, double value, bool psi2) {
  return "x=" + CoordinateText(x, dx) + "  y=" + CoordinateText(y, dy) + "  " +
         (psi2 ? "|Psi|^2=" : "Psi=") + ValueText(value);
}

} // namespace psiview
