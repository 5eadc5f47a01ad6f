#include "dialogs/LayoutFont.h"

#include <QFont>
#include <QWidget>

namespace psiview {

void UseLayoutFont(QWidget &window) {
  QFont font = window.font();
  // A face with the narrow metrics of the classic 8-point dialog font, where installed.
  font.setFamilies({"Liberation Sans", "Arial", font.family()});
  font.setPointSize(8);
  window.setFont(font);
}

} // namespace psiview
