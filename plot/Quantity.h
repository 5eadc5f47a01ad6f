#pragma once
// What is shown of a complex value (real and imaginary part in the cells' Re and Im):
// its real or imaginary part, modulus, density re^2 + im^2 or phase in (-pi, pi].
// The shown quantity is written into the cells' values, so that heights, colours,
// extremes and readouts read it as they read a real value.
#include "grid/CellArray.h"

#include <cstdint>
#include <optional>
#include <string>

namespace psiview {

enum class ComplexQuantity : std::int16_t { Re, Im, Abs, Abs2, Arg };
inline constexpr ComplexQuantity kDefaultQuantity = ComplexQuantity::Abs2;
inline constexpr ComplexQuantity kAllQuantities[] = {ComplexQuantity::Re, ComplexQuantity::Im,
                                                     ComplexQuantity::Abs, ComplexQuantity::Abs2,
                                                     ComplexQuantity::Arg};

// The phase atan2(im, re), in (-pi, pi] (-pi taken as pi); NaN when either is.
double PhaseOf(float re, float im);
// The quantity in single precision, each rounded once from double; NaN when either
// part is (the point has no value).
float QuantityOf(float re, float im, ComplexQuantity q);

// Everything a readout or a cut shows of one grid point.
struct PointQuantities {
  float Re = 0.0f, Im = 0.0f;
  float Abs2 = 0.0f; // re^2 + im^2
  double Arg = 0.0;  // in (-pi, pi]
};
// Of the point (ix, iy) of complex cells; a real array's value is taken as Re with Im
// 0. The point must lie in the array.
PointQuantities QuantitiesAt(const CellArray &cells, std::int32_t ix, std::int32_t iy);

// What the hover readout shows of a complex point: "Re=.. Im=.. |Psi|^2=.. arg=..".
std::string ComplexReadoutText(const PointQuantities &p);

// Writes q of every point of complex cells into its value (threads 0: the usable
// CPUs, for large grids). A real array is left as it is.
void ApplyQuantity(CellArray &cells, ComplexQuantity q, unsigned threads = 0);

// "Re Psi", "Im Psi", "|Psi|", "|Psi|^2", "arg Psi".
const char *ComplexQuantityName(ComplexQuantity q);
// re, im, abs, abs2, arg (in any case), as the command line takes them.
std::optional<ComplexQuantity> QuantityFromWord(const std::string &word);
const char *QuantityWord(ComplexQuantity q);

} // namespace psiview
