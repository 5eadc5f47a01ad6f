#include "dialogs/LayoutFont.h"

#include <QFont>
#include <QWidget>

void UseLayoutFont(QWidget &window) {
  QFont font = window.font();
  font.setPointSize(8);
  window.setFont(font);
}
