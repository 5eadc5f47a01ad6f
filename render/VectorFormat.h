#pragma once
// Vector pictures (PDF, SVG, EPS) chosen by the file name's suffix, and the texts of
// the picture made fit for each format's text elements. Plain C++.
#include <string>
#include <string_view>

namespace psiview {

enum class VectorFormat { None, Pdf, Svg, Eps };

// By the suffix, any case: ".pdf", ".svg", ".eps"; None for any other name.
VectorFormat VectorFormatOf(std::string_view path);

// A text of the bitmap fonts' code page (ANSI Western) as the format's text element
// holds it: SVG gets UTF-8 with &, <, > and quotes as entities; PDF and EPS get the
// bytes with \, ( and ) escaped (their strings are parenthesised), and '?' for a
// control character.
std::string VectorText(std::string_view ansiText, VectorFormat format);

// The SVG with a PNG image (base64) of width x height laid over its background and
// under everything else: inserted where its first group opens (gl2ps writes the
// background before it), else before the end; the SVG unchanged without either.
std::string EmbedSvgImage(std::string svg, std::string_view pngBase64, int width, int height);

} // namespace psiview
