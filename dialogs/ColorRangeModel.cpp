/*
 * Converts between the window's box texts and a colour range setting, with no widgets involved.
 * One function parses and checks the boxes, the other formats a setting for them, both with the
 * caller's decimal separator.
 */
#include "dialogs/ColorRangeModel.h"

#include "dialogs/BoxNumbers.h"
#include "glview/FloatFormat.h"
#include "grid/PsiError.h"

namespace psiview {

ColorRangeSetting ReadColorRangeBoxes(const ColorRangeBoxes &boxes,
                                      const ColorRangeSetting &current,
                                      std::string_view decimalSeparator) {
  // Starting from the current setting carries over what has no box here.
  ColorRangeSetting s = current;
  s.Fixed = !boxes.Automatic;
  s.MarkOutside = boxes.MarkOutside;
  // Leaves before the numbers are parsed: blank or wrong text does no harm in automatic mode, and
  // the former Lo and Hi stay stored.
  if (boxes.Automatic)
    return s;
  s.Lo = BoxToFloat(boxes.Lo, decimalSeparator, "Od");
  s.Hi = BoxToFloat(boxes.Hi, decimalSeparator, "Do");
  // With a comma as separator, "-0,5" and "2" arrive here as -0.5 and 2; a non-empty answer
  // refuses the pair.
  if (const std::string problem = ColorRangeProblem(s); !problem.empty())
    throw PsiError(problem);
  return s;
}

ColorRangeBoxes ColorRangeBoxesFor(const ColorRangeSetting &setting, const ColorMapping &shown,
                                   std::string_view decimalSeparator) {
  ColorRangeBoxes boxes;
  boxes.Automatic = !setting.Fixed;
  boxes.MarkOutside = setting.MarkOutside;
  const double lo = setting.Fixed ? setting.Lo : shown.Lo;
  const double hi = setting.Fixed ? setting.Hi : shown.Hi;
  boxes.Lo = FloatToStr(lo, decimalSeparator);
  boxes.Hi = FloatToStr(hi, decimalSeparator);
  return boxes;
}

} // namespace psiview
