#pragma once
// The read-out's numbers: a grid coordinate with the decimals its spacing needs to
// tell neighbouring points apart, a value with six significant digits, both in
// plain notation (a full stop, trailing zeros dropped, 0 as "0") unless the
// magnitude asks for an exponent. Plain C++.
#include <string>

namespace psiview {

std::string CoordinateText(double value, double spacing);
std::string ValueText(double value);

// "x=X  y=Y  Psi=V" (or |Psi|^2=V).
std::string ReadoutText(double x, double dx, double y, double dy, double value, bool psi2);

} // namespace psiview
