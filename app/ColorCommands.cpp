// The main window's colour commands: Psi or |Psi|^2, the palette, the colour range,
// the decade scale and the light theme.
#include "app/Unit1.h"
#include "dialogs/ColorRangeDialog.h"
#include "plot/Theme.h"

namespace psiview {

void TForm1::Psi1Click() {
  SetShowPsi2(false);
  State.ColorCells();
}

void TForm1::Psi21Click() {
  SetShowPsi2(true);
  State.ColorCells();
}

void TForm1::PaletteCommand(std::int16_t kind) {
  SetPaletteKind(kind);
  State.ColorCells();
  RenderFrame();
}

void TForm1::ZakresKolorow1Click() {
  if (ColorRangeDlg != nullptr)
    ColorRangeDlg->exec();
  update();
}

void TForm1::SkalaLogarytmiczna1Click() {
  // The flag must change before ColorCells, which runs on the new setting.
  State.ColorRange.Log = !State.ColorRange.Log;
  State.ColorCells();
  ShowMenuState();
  RenderFrame();
}

void TForm1::JasneTlo1Click() {
  SetLightTheme(!State.LightTheme);
  RenderFrame();
}

void TForm1::SetLightTheme(bool on) {
  // Only a real change may save or restore: a second "on" would overwrite darkLook_ with the light
  // look and lose the dark one.
  if (on != State.LightTheme) {
    State.LightTheme = on;
    if (on) {
      darkLook_ = {KolorTla(), NieruchomyPokoj, Mgla()};
      const Theme light = LightTheme();
      const ColorRGB &c = light.Background;
      // Red goes in the lowest byte: R 0x12, G 0x34, B 0x56 gives 0x563412.
      SetKolorTla(std::uint32_t{c.R} | std::uint32_t{c.G} << 8 | std::uint32_t{c.B} << 16);
      // The light theme can switch the room and fog off but not on; darkLook_ brings back what was
      // set before.
      NieruchomyPokoj = NieruchomyPokoj && light.Room;
      SetMgla(Mgla() && light.Fog);
    } else {
      SetKolorTla(darkLook_.Background);
      NieruchomyPokoj = darkLook_.Room;
      SetMgla(darkLook_.Fog);
    }
  }
  ShowMenuState();
}

} // namespace psiview
