#pragma once
// The one exception type for the viewer's own messages: what() is the text shown
// to the user in the application's error box.
#include <stdexcept>
#include <string>

namespace psiview {

class PsiError : public std::runtime_error {
public:
  explicit PsiError(const std::string &message) : std::runtime_error(message) {}
};

} // namespace psiview
