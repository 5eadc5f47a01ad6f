#pragma once
// A cut's line plot painted with QPainter: white ground, the frame with round
// ticks and numbers on both axes, the coordinate's letter and the value's name,
// the profile as a line broken at missing values (a lone sample as a dot), and,
// for a hovered sample, its marker and read-out. The same picture on the screen
// and in a file.
#include "cuts/CutPlotLayout.h"

#include <QImage>
#include <QPainter>
#include <cstddef>

namespace psiview {

// The layout for a picture of width x height painted with the painter's font.
CutPlotLayout CutLayoutFor(const CutProfile &cut, const QFontMetricsF &metrics, int width,
                           int height);

// hover: the sample read out, -1 for none.
void PaintCut(QPainter &painter, const CutProfile &cut, int width, int height,
              std::ptrdiff_t hover = -1);

// The read-out of sample k: "x=0.5  Psi=0.125"; of a complex cut the point's Re, Im,
// |Psi|^2 and arg.
std::string CutReadout(const CutProfile &cut, std::ptrdiff_t k);

QImage CutImage(const CutProfile &cut, int width, int height);

} // namespace psiview
