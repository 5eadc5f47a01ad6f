#pragma once
// The general real-to-text rule of the status texts, and the three status texts.
// Numbers: at most 15 significant digits, no trailing zeros or separator; fixed
// notation unless the magnitude is below 0.00001 or needs more than 15 integer
// digits, then scientific as mantissa, "E", exponent with a minus sign only when
// negative and no leading zeros ("1.5E-6", "1E16"). NaN and infinities are written
// "NAN", "INF" and "-INF".
#include "glview/Camera.h"

#include <string>
#include <string_view>

namespace psiview {

std::string FloatToStr(double value, std::string_view decimalSeparator);

// "Kamera: R=... , Phi=..., Theta=..., X=..., Y=..." of committed plus drag values;
// Phi brought into [0, 360) and both angles rounded to whole degrees.
std::string CameraStatusText(const CameraState &camera, std::string_view decimalSeparator);
// "Szybkosc obrotow: Phi=..., Theta=..." of the free-rotation speeds.
std::string SpeedStatusText(const CameraState &camera, std::string_view decimalSeparator);
// "Natezenie oswietlenia otoczenia: p%" with p = 100 x value truncated.
std::string AmbientStatusText(float value);

} // namespace psiview
