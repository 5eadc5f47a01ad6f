/*
 * Builds the status texts from numbers formatted independently of the C locale's decimal
 * separator. FloatToStr settles the special values and the sign, has the magnitude split into
 * digits and a decimal exponent, and lays these out in fixed or scientific form. The status
 * functions add drag to committed values before formatting, so the camera text follows a drag
 * still in progress.
 */
#include "glview/FloatFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace psiview {

namespace {

constexpr int kPrecision = 15;

// The value's 15 significant digits (trailing zeros dropped) and its decimal
// exponent after rounding: value = 0.d1d2... x 10^(exponent + 1).
struct Digits {
  std::string digits;
  // For 1234.5 the digits are "12345" and the exponent is 3.
  int exponent = 0;
};

Digits DecimalDigits(double magnitude) {
  char buffer[64];
  // This form puts one digit before the point, hence one less after it. Rounding happens here, so
  // a carry already shows in the exponent.
  std::snprintf(buffer, sizeof buffer, "%.*e", kPrecision - 1, magnitude);
  Digits result;
  const char *p = buffer;
  // Copying digits alone drops the point, whichever character the locale uses for it.
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9')
      result.digits.push_back(*p);
  result.exponent = std::atoi(p + 1);
  while (result.digits.size() > 1 && result.digits.back() == '0')
    result.digits.pop_back();
  return result;
}

std::string Fixed(const Digits &d, std::string_view separator) {
  const int count = static_cast<int>(d.digits.size());
  std::string text;
  // 0.00123 has digits "123" and exponent -3, so two zeros follow the separator.
  if (d.exponent < 0) { // 0.000ddd
    text.append("0").append(separator).append(static_cast<size_t>(-d.exponent - 1), '0');
    return text.append(d.digits);
  }
  const int integerDigits = d.exponent + 1;
  // 1200 has digits "12" and four integer places: two zeros are added and no separator.
  if (count <= integerDigits)
    return text.append(d.digits).append(static_cast<size_t>(integerDigits - count), '0');
  text.append(d.digits, 0, static_cast<size_t>(integerDigits)).append(separator);
  return text.append(d.digits, static_cast<size_t>(integerDigits));
}

std::string Scientific(const Digits &d, std::string_view separator) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1)
    text += std::string(separator) + d.digits.substr(1);
  return text + "E" + std::to_string(d.exponent);
}

// Halves round upwards: 2.5 gives 3, and -2.5 gives -2.
std::string Angle(double degrees, std::string_view separator) {
  return FloatToStr(std::floor(degrees + 0.5), separator);
}

// Two passes cover a sum more than one turn out: 800 goes to 440, then 80.
void BringIntoCircle(double &degrees) {
  for (int pass = 0; pass < 2; ++pass) {
    if (degrees >= 360.0)
      degrees -= 360.0;
    if (degrees < 0.0)
      degrees += 360.0;
  }
}

} // namespace

std::string FloatToStr(double value, std::string_view decimalSeparator) {
  // NaN and infinities must leave before DecimalDigits, whose scan stops only at an 'e' that their
  // printed form lacks.
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value > 0 ? "INF" : "-INF";
  if (value == 0.0)
    return "0"; // negative zero too
  const double magnitude = std::fabs(value);
  const Digits d = DecimalDigits(magnitude);
  // The upper test uses the rounded exponent: 999999999999999.9 rounds up to sixteen integer
  // digits and becomes "1E15".
  const bool scientific = magnitude < 0.00001 || d.exponent + 1 > kPrecision;
  const std::string text =
      scientific ? Scientific(d, decimalSeparator) : Fixed(d, decimalSeparator);
  return value < 0 ? "-" + text : text;
}

std::string CameraStatusText(const CameraState &camera, std::string_view decimalSeparator) {
  double phi = static_cast<double>(camera.CameraPhi) + camera.DragPhi;
  BringIntoCircle(phi);
  // Unlike phi, theta is not wrapped and can show as negative.
  const double theta = static_cast<double>(camera.CameraTheta) + camera.DragTheta;
  const double x = static_cast<double>(camera.CameraX) + camera.DragX;
  const double y = static_cast<double>(camera.CameraY) + camera.DragY;
  return "Kamera: R=" + FloatToStr(camera.CameraR, decimalSeparator) +
         ", Phi=" + Angle(phi, decimalSeparator) + ", Theta=" + Angle(theta, decimalSeparator) +
         ", X=" + FloatToStr(x, decimalSeparator) + ", Y=" + FloatToStr(y, decimalSeparator);
}

std::string SpeedStatusText(const CameraState &camera, std::string_view decimalSeparator) {
  return "Szybkosc obrotow: Phi=" + FloatToStr(camera.SpeedPhi, decimalSeparator) +
         ", Theta=" + FloatToStr(camera.SpeedTheta, decimalSeparator);
}

std::string AmbientStatusText(float value) {
  // Negative values and NaN fail the comparison below and show 0%; 0.999 is cut to 99%.
  const long double scaled = 100.0L * value;
  // Clamped to what a percentage of an intensity in [0, 1] can be, so no
  // out-of-range value reaches the integer conversion.
  const long percent = scaled >= 0.0L ? static_cast<long>(std::fmin(scaled, 1.0e9L)) : 0;
  return "Natezenie oswietlenia otoczenia: " + std::to_string(percent) + "%";
}

} // namespace psiview
