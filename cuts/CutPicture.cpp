/*
 * Paints a cut's line plot through a painter the caller supplies, so the same code serves a widget
 * and an off-screen image. PaintCut asks CutLayoutFor for the geometry, then draws frame, ticks,
 * labels, profile and hovered sample in that order, because the clip set for the profile would cut
 * off the axis texts. The room around the frame follows from the font's metrics, so whoever maps a
 * pointer back to a sample must call CutLayoutFor with the same font and size.
 */
#include "cuts/CutPicture.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace psiview {

namespace {

const QColor kLine(31, 119, 180);
const QColor kInk(0, 0, 0);

QString Q(const std::string &text) {
  return QString::fromStdString(text);
}

} // namespace

CutPlotLayout CutLayoutFor(const CutProfile &cut, const QFontMetricsF &metrics, int width,
                           int height) {
  const double line = metrics.height();
  // A sample label stands in for the widest number expected on the value axis; the left room is
  // fixed before any tick is chosen.
  const double number = metrics.horizontalAdvance(QStringLiteral("-0.00005"));
  return CutPlotLayout(cut, width, height, number + line * 1.5, line * 2.2, line, line * 3);
}

std::string CutReadout(const CutProfile &cut, std::ptrdiff_t k) {
  if (k < 0 || static_cast<std::size_t>(k) >= cut.Value.size())
    return std::string();
  // Without a stored point for k, the read-out falls through to the plain value below.
  if (cut.Complex && static_cast<std::size_t>(k) < cut.Points.size())
    return CutCoordinateName(cut.Axis) + "=" + GeneralText(cut.Coordinate[k]) + "  " +
           ComplexReadoutText(cut.Points[k]);
  return CutCoordinateName(cut.Axis) + "=" + GeneralText(cut.Coordinate[k]) + "  " +
         (cut.Psi2 ? "|Psi|^2=" : "Psi=") + GeneralText(cut.Value[k]);
}

void PaintCut(QPainter &p, const CutProfile &cut, int width, int height, std::ptrdiff_t hover) {
  p.save();
  p.fillRect(0, 0, width, height, Qt::white);
  const QFontMetricsF fm(p.font());
  const CutPlotLayout plot = CutLayoutFor(cut, fm, width, height);
  const QRectF frame(QPointF(plot.Left(), plot.Top()), QPointF(plot.Right(), plot.Bottom()));
  const double tick = fm.height() * 0.3;
  p.setPen(QPen(kInk, 1));
  p.drawRect(frame);
  const AxisTicks xt = plot.XTicks(), vt = plot.VTicks();
  // Far left of any pixel, so the first label has nothing to collide with.
  double lastRight = -1e300;
  for (double x : xt.Values) {
    const double px = plot.PixelX(x);
    p.drawLine(QPointF(px, plot.Bottom()), QPointF(px, plot.Bottom() + tick));
    const QString text = Q(TickText(x, xt.Step));
    const double w = fm.horizontalAdvance(text);
    // A crowded label is dropped but its tick mark stays. With labels 40 wide, a gap of 5 and
    // ticks at 100, 130 and 160, the first ends at 120, the second would start at 110 and is
    // skipped, and the third starts at 140 and is drawn.
    if (px - w / 2 < lastRight + tick)
      continue;
    p.drawText(QPointF(px - w / 2, plot.Bottom() + tick + fm.ascent()), text);
    lastRight = px + w / 2;
  }
  for (double v : vt.Values) {
    const double py = plot.PixelY(v);
    p.drawLine(QPointF(plot.Left() - tick, py), QPointF(plot.Left(), py));
    const QString text = Q(TickText(v, vt.Step));
    p.drawText(QPointF(plot.Left() - tick * 2 - fm.horizontalAdvance(text),
                       py + fm.ascent() / 2 - fm.descent() / 2),
               text);
  }
  const QString xName = Q(CutCoordinateName(cut.Axis));
  p.drawText(QPointF(frame.center().x() - fm.horizontalAdvance(xName) / 2,
                     plot.Bottom() + tick + fm.height() + fm.ascent()),
             xName);
  p.drawText(QPointF(plot.Left(), plot.Top() - fm.descent() - fm.height() * 0.3),
             Q(CutValueName(cut)));
  // The profile, clipped to the frame.
  p.setClipRect(frame.adjusted(-1, -1, 1, 1));
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kLine, 1.5));
  for (const std::vector<CutPoint> &run : plot.Runs()) {
    // A path holding only its start point would draw nothing, so a lone sample becomes a filled
    // dot. The brush is cleared afterwards, otherwise later paths and the hover ring would be
    // filled.
    if (run.size() == 1) {
      p.setBrush(kLine);
      p.drawEllipse(QPointF(run[0].X, run[0].Y), 2, 2);
      p.setBrush(Qt::NoBrush);
      continue;
    }
    QPainterPath path(QPointF(run[0].X, run[0].Y));
    for (std::size_t k = 1; k < run.size(); ++k)
      path.lineTo(run[k].X, run[k].Y);
    p.drawPath(path);
  }
  // A hover index past the end or on a missing value draws neither marker nor read-out.
  if (hover >= 0 && static_cast<std::size_t>(hover) < cut.Value.size() &&
      std::isfinite(cut.Value[hover])) {
    const QPointF at(plot.PixelX(cut.Coordinate[hover]), plot.PixelY(cut.Value[hover]));
    p.setPen(QPen(QColor(214, 39, 40), 1.5));
    p.drawEllipse(at, 4, 4);
    // The read-out sits above the frame, outside the profile's clip.
    p.setClipping(false);
    p.setPen(kInk);
    const QString text = Q(CutReadout(cut, hover));
    p.drawText(QPointF(plot.Right() - fm.horizontalAdvance(text),
                       plot.Top() - fm.descent() - fm.height() * 0.3),
               text);
  }
  p.restore();
}

QImage CutImage(const CutProfile &cut, int width, int height) {
  // The image starts with undefined pixels; PaintCut's white fill covers all of them.
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  PaintCut(painter, cut, width, height);
  painter.end();
  return image;
}

} // namespace psiview
