#pragma once
// The box that tells the user how a load went: a warning when the data were not read
// in full or their x and y disagree with the grid, a note when every point was read
// but some have no value; nothing after a clean load.
#include "grid/ValueLoader.h"

#include <string>

class QWidget;

namespace psiview {

class Prompts;

void ShowLoadMessage(QWidget *parent, const std::string &dataFile, const LoadReport &report);
void ShowLoadMessage(Prompts &prompts, const std::string &dataFile, const LoadReport &report);

} // namespace psiview
