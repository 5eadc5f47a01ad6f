/*
 * Turns a file name into a vector format, makes text bytes fit for it and splices an image into
 * finished SVG. The format chosen by suffix decides how VectorText treats each byte, with entities
 * and UTF-8 for SVG and backslash escapes otherwise. The functions share only constant data, so
 * they may be called in any order.
 */
#include "render/VectorFormat.h"

#include <algorithm>
#include <cctype>

namespace psiview {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // Without this check the backward comparison would read before the start of a shorter text.
  if (text.size() < suffix.size())
    return false;
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// The code page's bytes 128..159 (the rest of the upper half is Latin-1).
constexpr char16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Writes one to three bytes, so c must stay below 0x10000; 0x20AC, for instance, becomes E2 82 AC.
void AppendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

} // namespace

std::string EmbedSvgImage(std::string svg, std::string_view pngBase64, int width, int height) {
  std::string image = "<image x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) +
                      "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,";
  image.append(pngBase64);
  image += "\"/>\n";
  // The 4 skips the tag and its newline, making the image the group's first child, which later
  // siblings paint over.
  if (const auto group = svg.find("<g>\n"); group != std::string::npos)
    return svg.insert(group + 4, image);
  if (const auto end = svg.rfind("</svg>"); end != std::string::npos)
    return svg.insert(end, image);
  return svg;
}

VectorFormat VectorFormatOf(std::string_view path) {
  if (EndsWithIgnoringCase(path, ".pdf"))
    return VectorFormat::Pdf;
  if (EndsWithIgnoringCase(path, ".svg"))
    return VectorFormat::Svg;
  if (EndsWithIgnoringCase(path, ".eps"))
    return VectorFormat::Eps;
  return VectorFormat::None;
}

std::string VectorText(std::string_view ansiText, VectorFormat format) {
  std::string out;
  for (const char ch : ansiText) {
    const auto byte = static_cast<unsigned char>(ch);
    // Tested before the format, so SVG gets '?' for control bytes too, tab and newline included.
    if (byte < 0x20 || byte == 0x7F) {
      out += '?';
      continue;
    }
    // None also takes this branch, where bytes from 0x80 up pass through unchanged.
    if (format != VectorFormat::Svg) {
      if (ch == '\\' || ch == '(' || ch == ')')
        out += '\\';
      out += ch;
      continue;
    }
    switch (ch) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&apos;";
      break;
    default:
      // Byte 0x80 looks up kHigh[0], while 0xE9 is its own code point and comes out as C3 A9.
      if (byte < 0x80)
        out += ch;
      else if (byte < 0xA0)
        AppendUtf8(out, kHigh[byte - 0x80]);
      else
        AppendUtf8(out, byte);
    }
  }
  return out;
}

} // namespace psiview
