#pragma once
// The main window counting the frames it renders, for tests of what draws and when.
#include "app/Unit1.h"

namespace psiview {

class CountingForm : public TForm1 {
public:
  using TForm1::TForm1;
  int Frames = 0;
  void RenderFrame() override {
    ++Frames;
    TForm1::RenderFrame();
  }
};

} // namespace psiview
