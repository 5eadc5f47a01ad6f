#pragma once
// The published colour tables behind the listed maps: channels 0..1, entries evenly
// spaced from the low end to the high end (for twilight, once round the circle).
namespace psiview {

extern const float kViridisTable[256][3];
extern const float kCividisTable[256][3];
extern const float kMagmaTable[256][3];
extern const float kInfernoTable[256][3];
extern const float kTwilightTable[510][3];
extern const float kRdBuTable[11][3]; // blue (low) through near-white #f7f7f7 to red (high)

} // namespace psiview
