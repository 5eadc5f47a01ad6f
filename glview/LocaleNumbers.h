#pragma once
// Real-to-text in the user's locale: the general rule of FloatToStr with the
// system locale's decimal separator.
#include <QString>
#include <string>

namespace psiview {

std::string LocaleDecimalSeparator();
QString LocaleFloatToStr(double value);

} // namespace psiview
