#pragma once
// The value a view shows of a cell, and whether the view leaves the point out. Shown:
// the value, or for |Psi|^2 of real data its square in single precision. Left out: a
// missing value, and on a decade colour scale a shown value at or below zero. Every
// walk that draws or reads the shown lattice asks here, so such points are gaps alike.
#include <limits>

namespace psiview {

class ShownValue {
public:
  constexpr ShownValue() = default;
  constexpr ShownValue(bool squared, bool positiveOnly)
      : squared_(squared), least_(positiveOnly ? kLeastPositive : -kInfinity),
        keepFrom_(!positiveOnly ? -kInfinity
                  : squared     ? kLeastSquaredPositive
                                : kLeastPositive),
        keepTo_(positiveOnly && squared ? -kLeastSquaredPositive : kNan) {}

  bool Squared() const { return squared_; }
  bool PositiveOnly() const { return least_ > 0.0f; }

  float Of(float value) const { return squared_ ? value * value : value; }
  // NaN fails every comparison: one test covers both reasons.
  bool LeftOutShown(float shown) const { return !(shown >= least_); }
  // As LeftOutShown(Of(value)), without the square (a square is positive where the
  // magnitude is large enough): the hot loops ask this per point.
  bool LeftOut(float value) const { return !((value >= keepFrom_) | (value <= keepTo_)); }
  // The value itself, NaN where the point is left out: what a copy of the cells holds
  // so that walks over it need only the missing test.
  float OrMissing(float value) const {
    return LeftOut(value) ? std::numeric_limits<float>::quiet_NaN() : value;
  }
  // The shown value, NaN where the point is left out.
  float Kept(float value) const {
    const float shown = Of(value);
    return LeftOutShown(shown) ? std::numeric_limits<float>::quiet_NaN() : shown;
  }

private:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  static constexpr float kLeastPositive = std::numeric_limits<float>::denorm_min();
  // The least float whose square in single precision is not 0: 2^-75 squared is half
  // the least positive float and rounds to 0 (to even), the next float's does not.
  static constexpr float kLeastSquaredPositive = 0x1.000002p-75f;

  bool squared_ = false;
  float least_ = -kInfinity;
  // Kept: value >= keepFrom_ or value <= keepTo_ (NaN: neither).
  float keepFrom_ = -kInfinity;
  float keepTo_ = kNan;
};

} // namespace psiview
