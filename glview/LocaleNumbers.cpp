/*
 * Turns reals into text by passing FloatToStr the system locale's decimal point, looked up anew
 * each call.
 */
#include "glview/LocaleNumbers.h"

#include "glview/FloatFormat.h"

#include <QLocale>

namespace psiview {

std::string LocaleDecimalSeparator() {
  return QLocale::system().decimalPoint().toStdString();
}

QString LocaleFloatToStr(double value) {
  return QString::fromStdString(FloatToStr(value, LocaleDecimalSeparator()));
}

} // namespace psiview
