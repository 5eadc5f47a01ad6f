#pragma once
// How a message quotes text that came from a file or a box: in single quotes, at
// most a short excerpt followed by an ellipsis, every byte that would not print
// (NUL, control bytes, broken UTF-8) written as an escape, so a message stays short,
// readable and whole whatever it quotes.
#include <cstddef>
#include <string>
#include <string_view>

namespace psiview {

inline constexpr std::size_t kExcerptChars = 40;

std::string QuotedExcerpt(std::string_view text, std::size_t maxChars = kExcerptChars);

} // namespace psiview
