// main() of the GL test programs: drawing needs a GUI application (and an X server).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
