#pragma once
// A cut written as two columns of text, coordinate and value, one point a line,
// after a '#' line naming them; numbers with a full stop and as many digits as
// read back to the same value; a missing value as "nan". A complex cut has five
// columns: coordinate, Re, Im, |Psi|^2 and arg. Plain C++.
#include "cuts/CutProfile.h"

#include <string>

namespace psiview {

std::string CutText(const CutProfile &cut);

// Writes CutText to path whole or not at all; throws PsiError naming the file.
void WriteCutText(const CutProfile &cut, const std::string &path);

} // namespace psiview
