/*
 * Formats a cut as text in memory, then puts that text into a file by way of a temporary one.
 * CutText writes two columns itself and hands a complex cut to ComplexCutText; both begin with a
 * heading line and walk the points by the coordinate's index. WriteCutText has the finished text
 * before it opens a file.
 */
#include "cuts/CutText.h"

#include "grid/PsiError.h"
#include "plot/AxisTicks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace psiview {

namespace {

void Append(std::string &out, double v) {
  // NaN is caught first because to_chars may add a sign or a suffix to it.
  if (std::isnan(v)) {
    out += "nan";
    return;
  }
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // 40 are enough.
  char text[40];
  const auto r = std::to_chars(text, text + sizeof text, v);
  out.append(text, r.ptr);
}

// Narrowing picks the float overload of to_chars: 0.1f widened to double would print as
// 0.10000000149011612, as a float it prints as 0.1.
void AppendFloat(std::string &out, double v) {
  if (std::isnan(v)) {
    out += "nan";
    return;
  }
  char text[40];
  const auto r = std::to_chars(text, text + sizeof text, static_cast<float>(v));
  out.append(text, r.ptr);
}

// Coordinate, Re, Im, |Psi|^2 (floats as read) and arg (a double) a line.
std::string ComplexCutText(const CutProfile &cut) {
  const std::string fixed = GeneralText(cut.Fixed);
  std::string out = "# " + CutCoordinateName(cut.Axis) + " Re Im |Psi|^2 arg" +
                    (cut.Axis == CutAxis::AlongX ? " (y=" : " (x=") + fixed + ")\n";
  for (std::size_t k = 0; k < cut.Coordinate.size(); ++k) {
    const PointQuantities &p = cut.Points[k];
    Append(out, cut.Coordinate[k]);
    for (const float v : {p.Re, p.Im, p.Abs2}) {
      out += ' ';
      AppendFloat(out, v);
    }
    out += ' ';
    Append(out, p.Arg);
    out += '\n';
  }
  return out;
}

} // namespace

// Value (Points for a complex cut) must be at least as long as Coordinate, since one index serves
// both. A cut with no points gives the heading alone.
std::string CutText(const CutProfile &cut) {
  if (cut.Complex)
    return ComplexCutText(cut);
  std::string out = "# " + CutCoordinateName(cut.Axis) + " " + CutValueName(cut) + "\n";
  for (std::size_t k = 0; k < cut.Coordinate.size(); ++k) {
    Append(out, cut.Coordinate[k]);
    out += ' ';
    // The value was a float: written as the float it is, not its double's 17 digits.
    const double v = cut.Value[k];
    if (std::isnan(v)) {
      out += "nan";
    } else {
      char text[40];
      const auto r = std::to_chars(text, text + sizeof text, static_cast<float>(v));
      out.append(text, r.ptr);
    }
    out += '\n';
  }
  return out;
}

void WriteCutText(const CutProfile &cut, const std::string &path) {
  const std::string text = CutText(cut);
  const std::string temp = path + ".part";
  {
    // Binary mode keeps '\n' a single byte on Windows too; trunc drops whatever an earlier .part
    // file held.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a full disk may show only now; the test must come after it.
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      throw PsiError("Nie można zapisać pliku " + path);
    }
  }
  std::error_code ec;
  // The rename replaces an existing file in one step, and the error_code form lets a failure leave
  // as PsiError instead of filesystem_error.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    throw PsiError("Nie można zapisać pliku " + path);
  }
}

} // namespace psiview
