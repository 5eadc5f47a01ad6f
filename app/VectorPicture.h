#pragma once
// A vector picture (PDF, SVG, EPS) of the frame the window shows, through gl2ps and
// the GL feedback buffer: lines and polygons stay lines and polygons, every text of
// the overlay a text element. A plot of many lattice points (more than
// kVectorPlotPoints) goes in as one embedded image of the frame without its texts,
// with the texts as text over it, so the file stays small and the labels crisp.
// Written like the bitmap pictures: a temporary file beside the target, renamed over
// it only when whole.
#include "app/VectorFormat.h"

#include <QString>
#include <cstdint>

namespace psiview {

class TForm1;

inline constexpr std::int64_t kVectorPlotPoints = 40000;

// Throws PsiError naming the file for no GL context, a failed write or a picture too
// large for the feedback buffer.
void WriteVectorPicture(TForm1 &form, const QString &path, VectorFormat format, bool asImage);

} // namespace psiview
