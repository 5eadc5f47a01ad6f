#pragma once
// Text-to-number for the dialogs' edit boxes, read the way the user types them: the
// locale's decimal separator, an optional sign and exponent, blanks around ignored.
// Every failure is a PsiError whose text names the box (when `box` is given), says
// when it is empty, and otherwise quotes a short excerpt of its content.
#include <cstdint>
#include <string>
#include <string_view>

namespace psiview {

// A finite real; "inf", "nan" and numbers beyond the double range are rejected.
double BoxToFloat(const std::string &text, std::string_view decimalSeparator,
                  std::string_view box = {});
// A whole number within the 32-bit range.
std::int32_t BoxToInt(const std::string &text, std::string_view box = {});

} // namespace psiview
