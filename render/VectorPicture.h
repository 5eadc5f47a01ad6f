#pragma once
// A vector picture (PDF, SVG, EPS) of the frame the window shows, through gl2ps and
// the GL feedback buffer: lines and polygons stay lines and polygons, every text of
// the overlay a text element. A plot of many lattice points (more than
// kVectorPlotPoints) goes in as one embedded image of the frame without its texts,
// with the texts as text over it, so the file stays small and the labels crisp.
// Written like the bitmap pictures: a temporary file beside the target, renamed over
// it only when whole.
#include "render/VectorFormat.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace psiview {

class TVistor;

// Which part of the picture a frame draws: everything, all but the texts and their
// backings, or those alone (vector output lays them over an image of the rest).
enum class TextPass { All, GraphicsOnly, TextsOnly };
using TextPassSetter = std::function<void(TextPass)>;

inline constexpr std::int64_t kVectorPlotPoints = 40000;

// Throws PsiError naming the file for no GL context, a failed write or a picture too
// large for the feedback buffer.
// `setTextPass` tells the window's overlay which part the next frames draw.
void WriteVectorPicture(TVistor &form, const TextPassSetter &setTextPass, const QString &path,
                        VectorFormat format, bool asImage);

} // namespace psiview
