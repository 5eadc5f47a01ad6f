#pragma once
#include <string>
#include <string_view>

namespace psiview {
// The ANSI Western character set (code page 1252) that the bitmap fonts are built
// for: the Unicode character of each byte. Codes 128 to 159 hold the euro sign,
// typographic quotes, dashes and a few letters; the five codes the code page leaves
// undefined (129, 141, 143, 144, 157) stay the control characters of the same value,
// as do 0 to 31 and 127. Every other byte is its Latin-1 character.
char16_t AnsiWesternChar(unsigned char code);

// A text (UTF-16) as the bytes of that code page, for printing with the fonts;
// a character the code page lacks becomes '?'.
std::string AnsiWesternBytes(std::u16string_view text);

} // namespace psiview
