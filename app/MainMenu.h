#pragma once
// The main window's pop-up menu: its items, each running one of the window's
// commands, the check marks shown from the state, and the recent-files submenu.
// A new command is one line in MainMenu::Build plus its handler.
#include <QAction>
#include <QMenu>
#include <QObject>
#include <string>
#include <vector>

namespace psiview {

class Form1State;
class TForm1;

// The menu's items, under the names the window has always given them (tests find
// them by these names and by the same object names).
struct MenuItems {
  QMenu *PopupMenu1 = nullptr;
  QAction *Wczytaj1 = nullptr;
  QAction *Odswiez1 = nullptr;      // reads the data file again, settings kept (F5)
  QAction *ObserwujPlik1 = nullptr; // checked: the data file is read again when it changes
  QMenu *OstatniePliki1 = nullptr;  // the data files opened lately, newest first
  QAction *Zakres1 = nullptr;
  QMenu *Wywietlaj1 = nullptr;
  QAction *Psi1 = nullptr;
  QAction *Psi21 = nullptr;
  // In place of Psi and |Psi|^2 for a complex value: what is shown of it.
  QAction *RePsi1 = nullptr;
  QAction *ImPsi1 = nullptr;
  QAction *ModPsi1 = nullptr;
  QAction *ModPsi21 = nullptr;
  QAction *ArgPsi1 = nullptr;
  QAction *Zespolone1 = nullptr;   // the "Psi zespolone" window
  QAction *KolorFaza1 = nullptr;   // checked: colours by the phase
  QAction *Przyciemnij1 = nullptr; // checked: the phase colours darkened by |Psi|
  // The data columns by their header names (else "1", "2", ...), the shown one checked.
  QMenu *Kolumna1 = nullptr;
  QMenu *Typ1 = nullptr;
  QAction *Punkty1 = nullptr;
  QAction *Linie1 = nullptr;
  QAction *Powierzchnia1 = nullptr;
  QAction *Impulsy1 = nullptr;
  QAction *Mapa1 = nullptr;       // checked: the flat map instead of the 3-D plot
  QAction *GladkaMapa1 = nullptr; // checked: the map interpolated between grid points
  QAction *Izolinie1 = nullptr;   // checked: contour lines, in the map and in 3-D
  QMenu *Paleta1 = nullptr;
  QAction *Skalszaroci1 = nullptr;
  QAction *N51 = nullptr;
  QAction *N71 = nullptr;
  QAction *wlength1 = nullptr;
  QAction *temp1 = nullptr;
  QAction *Jednolity1 = nullptr;
  QAction *viridis1 = nullptr; // the listed maps, after a separator
  QAction *cividis1 = nullptr;
  QAction *magma1 = nullptr;
  QAction *inferno1 = nullptr;
  QAction *rdbu1 = nullptr;
  QAction *twilight1 = nullptr;
  QAction *ZakresKolorow1 = nullptr;      // the colour-range window
  QAction *SkalaLogarytmiczna1 = nullptr; // checked: colours by decades
  QAction *JasneTlo1 = nullptr;           // checked: the light theme
  QAction *Osie1 = nullptr;               // axes, the file's name (checked: shown)
  QAction *Ustawienia1 = nullptr;
  QAction *DopasujWidok1 = nullptr; // fits the view to the whole grid (also Home)
  QAction *ZapiszObraz1 = nullptr;  // saves the picture
};

class MainMenu : public QObject {
  Q_OBJECT
public:
  // Builds the menu into items; each item runs its command of form, guarded.
  MainMenu(TForm1 &form, MenuItems &items);

  // The marks (quantity, plot kind, palette, axes, watching) and what is enabled, as
  // the state says. Checkable items move by this alone: a click runs the command,
  // which sets the state and calls this.
  void ShowState(const Form1State &state, bool watching, bool fileNamed);
  // The column submenu for the state's file: one item per column, the shown one checked;
  // disabled without data.
  void ShowColumns(const Form1State &state);
  // The recent-files submenu, newest first; an item opens its file through form.
  void ShowRecentFiles(const std::vector<std::string> &files);

private:
  void Build();
  QAction *AddCommand(QMenu *menu, const char *name, const char *caption,
                      void (TForm1::*handler)());
  QMenu *AddSubmenu(const char *name, const char *caption);

  TForm1 &form_;
  MenuItems &items_;
  std::vector<std::string> columnCaptions_; // of the items the column submenu holds
};

} // namespace psiview
