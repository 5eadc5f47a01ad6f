/*
 * Builds the pop-up menu once, in the constructor, and afterwards only brings its marks,
 * visibility and two changing submenus into line with the state. A click travels from the item's
 * triggered signal through the form's RunCommand to a handler of the form; nothing here changes
 * the state itself. The item pointers live in the MenuItems the caller passes in, which therefore
 * has to outlive this object. The column and recent-files submenus are refilled at run time, and
 * their old items are deleted only later, because a refill may start from one of them.
 */
#include "app/MainMenu.h"

#include "app/Unit1.h"
#include "colormap/PaletteNames.h"
#include "plot/Form1State.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <array>
#include <span>
#include <string>

namespace psiview {

namespace {

// Exactly the item of `chosen` checked among items (none when out of range).
template <std::size_t N> void CheckOne(const std::array<QAction *, N> &items, int chosen) {
  // Sets the others off in the same pass, so no separate reset is needed. setChecked emits toggled
  // but not triggered, so showing a mark never runs a command.
  for (std::size_t i = 0; i < N; ++i)
    items[i]->setChecked(static_cast<int>(i) == chosen);
}

} // namespace

MainMenu::MainMenu(TForm1 &form, MenuItems &items) : QObject(&form), form_(form), items_(items) {
  Build();
}

// The name is read as Latin-1 and the caption as UTF-8, which the Polish captions need. With this
// object as the connection's context, the link ends when it is destroyed.
QAction *MainMenu::AddCommand(QMenu *menu, const char *name, const char *caption,
                              void (TForm1::*handler)()) {
  QAction *item = menu->addAction(QString::fromUtf8(caption));
  item->setObjectName(QString::fromLatin1(name));
  TForm1 *form = &form_;
  connect(item, &QAction::triggered, this,
          [form, handler] { form->RunCommand([&] { (form->*handler)(); }); });
  return item;
}

// Appends to PopupMenu1, which Build must therefore have created first.
QMenu *MainMenu::AddSubmenu(const char *name, const char *caption) {
  QMenu *menu = items_.PopupMenu1->addMenu(QString::fromUtf8(caption));
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

// Items appear in the order of these calls, so moving a line moves the item in the menu.
void MainMenu::Build() {
  MenuItems &m = items_;
  m.PopupMenu1 = new QMenu(&form_);
  m.PopupMenu1->setObjectName("PopupMenu1");
  QMenu *top = m.PopupMenu1;
  m.Wczytaj1 = AddCommand(top, "Wczytaj1", "Wczytaj", &TForm1::Wczytaj1Click);
  m.Odswiez1 = AddCommand(top, "Odswiez1", "Odśwież", &TForm1::Odswiez1Click);
  m.Odswiez1->setShortcut(QKeySequence(Qt::Key_F5)); // shown in the menu; the key: the window
  m.ObserwujPlik1 = AddCommand(top, "ObserwujPlik1", "Obserwuj plik", &TForm1::ObserwujPlik1Click);
  m.OstatniePliki1 = AddSubmenu("OstatniePliki1", "Ostatnie pliki");
  m.Zakres1 = AddCommand(top, "Zakres1", "Zakres", &TForm1::Zakres1Click);
  m.Zespolone1 = AddCommand(top, "Zespolone1", "Psi zespolone...", &TForm1::Zespolone1Click);

  m.Wywietlaj1 = AddSubmenu("Wywietlaj1", "Wyświetlaj");
  m.Psi1 = AddCommand(m.Wywietlaj1, "Psi1", "Psi", &TForm1::Psi1Click);
  m.Psi21 = AddCommand(m.Wywietlaj1, "Psi21", "|Psi|^2", &TForm1::Psi21Click);
  m.RePsi1 = AddCommand(m.Wywietlaj1, "RePsi1", "Re Psi", &TForm1::RePsi1Click);
  m.ImPsi1 = AddCommand(m.Wywietlaj1, "ImPsi1", "Im Psi", &TForm1::ImPsi1Click);
  m.ModPsi1 = AddCommand(m.Wywietlaj1, "ModPsi1", "|Psi|", &TForm1::ModPsi1Click);
  m.ModPsi21 = AddCommand(m.Wywietlaj1, "ModPsi21", "|Psi|^2", &TForm1::ModPsi21Click);
  m.ArgPsi1 = AddCommand(m.Wywietlaj1, "ArgPsi1", "arg Psi", &TForm1::ArgPsi1Click);

  m.Kolumna1 = AddSubmenu("Kolumna1", "Kolumna");
  // Refilled at each opening as well, so the list fits the state of that moment even if ShowState
  // has not run since the columns changed.
  connect(m.Kolumna1, &QMenu::aboutToShow, this, [this] { ShowColumns(form_.State); });

  m.Typ1 = AddSubmenu("Typ1", "Typ");
  m.Punkty1 = AddCommand(m.Typ1, "Punkty1", "Punkty", &TForm1::Punkty1Click);
  m.Linie1 = AddCommand(m.Typ1, "Linie1", "Linie", &TForm1::Linie1Click);
  m.Powierzchnia1 =
      AddCommand(m.Typ1, "Powierzchnia1", "Powierzchnia", &TForm1::Powierzchnia1Click);
  m.Impulsy1 = AddCommand(m.Typ1, "Impulsy1", "Impulsy", &TForm1::Impulsy1Click);
  m.Mapa1 = AddCommand(top, "Mapa1", "Mapa", &TForm1::Mapa1Click);
  m.GladkaMapa1 = AddCommand(top, "GladkaMapa1", "Gładka mapa", &TForm1::GladkaMapa1Click);
  m.Izolinie1 = AddCommand(top, "Izolinie1", "Izolinie", &TForm1::Izolinie1Click);
  // ShowState is given nothing about the map and leaves these three marks alone.
  for (QAction *item : {m.Mapa1, m.GladkaMapa1, m.Izolinie1})
    item->setCheckable(true);

  m.Paleta1 = AddSubmenu("Paleta1", "Paleta");
  m.Skalszaroci1 =
      AddCommand(m.Paleta1, "Skalszaroci1", "Skal szarości", &TForm1::Skalszaroci1Click);
  m.N51 = AddCommand(m.Paleta1, "N51", "N5", &TForm1::N51Click);
  m.N71 = AddCommand(m.Paleta1, "N71", "N7", &TForm1::N71Click);
  m.wlength1 = AddCommand(m.Paleta1, "wlength1", "w. length", &TForm1::wlength1Click);
  m.temp1 = AddCommand(m.Paleta1, "temp1", "temp.", &TForm1::temp1Click);
  m.Jednolity1 = AddCommand(m.Paleta1, "Jednolity1", "Jednolity", &TForm1::Jednolity1Click);
  m.Paleta1->addSeparator();
  const std::span<const PaletteName> names = PaletteNames();
  // Takes an entry of the palette table by its kind, so the kind must be a valid index there. The
  // object name is the entry's Name with "1" added. The std::string temporaries last until
  // AddCommand returns, and by then it has copied both texts into QStrings.
  const auto listed = [&](std::int16_t kind, void (TForm1::*handler)()) {
    const std::string name = std::string(names[kind].Name) + "1";
    return AddCommand(m.Paleta1, name.c_str(), std::string(names[kind].Caption).c_str(), handler);
  };
  m.viridis1 = listed(PaletteKinds::Viridis, &TForm1::viridis1Click);
  m.cividis1 = listed(PaletteKinds::Cividis, &TForm1::cividis1Click);
  m.magma1 = listed(PaletteKinds::Magma, &TForm1::magma1Click);
  m.inferno1 = listed(PaletteKinds::Inferno, &TForm1::inferno1Click);
  m.rdbu1 = listed(PaletteKinds::BlueWhiteRed, &TForm1::rdbu1Click);
  m.twilight1 = listed(PaletteKinds::Twilight, &TForm1::twilight1Click);
  m.ZakresKolorow1 =
      AddCommand(top, "ZakresKolorow1", "Zakres kolorów...", &TForm1::ZakresKolorow1Click);
  m.SkalaLogarytmiczna1 = AddCommand(top, "SkalaLogarytmiczna1", "Skala logarytmiczna",
                                     &TForm1::SkalaLogarytmiczna1Click);
  m.KolorFaza1 = AddCommand(top, "KolorFaza1", "Kolor: faza", &TForm1::KolorFaza1Click);
  m.Przyciemnij1 =
      AddCommand(top, "Przyciemnij1", "Przyciemnij według |Psi|", &TForm1::Przyciemnij1Click);

  m.Osie1 = AddCommand(top, "Osie1", "Osie", &TForm1::Osie1Click);
  m.JasneTlo1 = AddCommand(top, "JasneTlo1", "Jasne tło", &TForm1::JasneTlo1Click);
  m.Ustawienia1 = AddCommand(top, "Ustawienia1", "Ustawienia", &TForm1::Ustawienia1Click);
  m.DopasujWidok1 = AddCommand(top, "DopasujWidok1", "Dopasuj widok", &TForm1::DopasujWidok1Click);
  m.DopasujWidok1->setShortcut(QKeySequence(Qt::Key_Home)); // shown; the key: the window
  top->addSeparator();
  m.ZapiszObraz1 = AddCommand(top, "ZapiszObraz1", "Zapisz obraz...", &TForm1::ZapiszObraz1Click);

  // Qt flips a checkable item's mark before it emits triggered, so after a click the mark is sure
  // to match the state only once ShowState has run. A new item that ShowState marks has to be
  // listed here too, or its mark stays unseen.
  for (QAction *item :
       {m.ObserwujPlik1, m.Psi1,       m.Psi21,        m.Punkty1,   m.Linie1,
        m.Powierzchnia1, m.Impulsy1,   m.Skalszaroci1, m.N51,       m.N71,
        m.wlength1,      m.temp1,      m.Jednolity1,   m.viridis1,  m.cividis1,
        m.magma1,        m.inferno1,   m.rdbu1,        m.twilight1, m.SkalaLogarytmiczna1,
        m.Osie1,         m.RePsi1,     m.ImPsi1,       m.ModPsi1,   m.ModPsi21,
        m.ArgPsi1,       m.KolorFaza1, m.Przyciemnij1, m.JasneTlo1})
    item->setCheckable(true);
}

void MainMenu::ShowState(const Form1State &state, bool watching, bool fileNamed) {
  const MenuItems &m = items_;
  CheckOne(std::array{m.Psi1, m.Psi21}, state.ShowPsi2 ? 1 : 0);
  // A complex value offers its quantities instead of Psi and |Psi|^2.
  const std::array complexItems{m.RePsi1, m.ImPsi1, m.ModPsi1, m.ModPsi21, m.ArgPsi1};
  // The numeric value of Shown is the place in complexItems, so the two orders must agree: 3 marks
  // ModPsi21.
  CheckOne(complexItems, static_cast<int>(state.Shown));
  for (QAction *item : complexItems)
    item->setVisible(state.IsComplex());
  m.Psi1->setVisible(!state.IsComplex());
  m.Psi21->setVisible(!state.IsComplex());
  m.KolorFaza1->setChecked(state.PhaseColour);
  m.KolorFaza1->setEnabled(state.IsComplex());
  m.Przyciemnij1->setChecked(state.PhaseDarken);
  // Darkening works on the phase colours, so it is greyed without them; its mark still shows the
  // stored setting.
  m.Przyciemnij1->setEnabled(state.IsComplex() && state.PhaseColour);
  CheckOne(std::array{m.Punkty1, m.Linie1, m.Powierzchnia1, m.Impulsy1}, state.PlotKind);
  // PaletteKind counts through this array, so 0 marks Skalszaroci1 and 6 marks viridis1. A new
  // palette needs its place here as well as its line in Build; a wrong place would tick another
  // palette's item.
  CheckOne(std::array{m.Skalszaroci1, m.N51, m.N71, m.wlength1, m.temp1, m.Jednolity1, m.viridis1,
                      m.cividis1, m.magma1, m.inferno1, m.rdbu1, m.twilight1},
           state.PaletteKind);
  m.SkalaLogarytmiczna1->setChecked(state.ColorRange.Log);
  m.JasneTlo1->setChecked(state.LightTheme);
  m.Osie1->setChecked(state.ShowAxes);
  m.ObserwujPlik1->setChecked(watching);
  m.Odswiez1->setEnabled(fileNamed);
  ShowColumns(state);
}

// Works in three steps: make the captions the state calls for, rebuild the items only if those
// differ from the ones held, then set the marks in any case.
void MainMenu::ShowColumns(const Form1State &state) {
  QMenu *menu = items_.Kolumna1;
  // A complex value is two columns at once: chosen in "Psi zespolone", not here.
  const int count = state.HasData() && !state.IsComplex() ? state.Column.MaxValue() : 0;
  // Columns count from 1 and names from 0. Three columns with two header names "x" and "y" give
  // "x", "y", "3".
  std::vector<std::string> captions;
  for (int c = 1; c <= count; ++c) {
    const auto &names = state.Header.ColumnNames;
    captions.push_back(c <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(c - 1)]
                                                           : std::to_string(c));
  }
  if (captions != columnCaptions_) {
    // Later, not now: this may run inside one of these items' own handlers.
    for (QAction *old : menu->actions()) {
      // Taken out at once, so that the marking loop below counts new items only, while the object
      // itself lives until control is back in the event loop. actions() returns a copy of the
      // list, so removing during the loop is fine.
      menu->removeAction(old);
      old->deleteLater();
    }
    for (int c = 1; c <= count; ++c) {
      QString caption = QString::fromStdString(captions[static_cast<std::size_t>(c - 1)]);
      // A single & in a menu text marks the shortcut letter; doubled it is shown as itself, so
      // "a&b" goes in as "a&&b".
      caption.replace('&', "&&");
      QAction *item = menu->addAction(caption);
      item->setObjectName(QString("Kolumna%1").arg(c));
      item->setCheckable(true);
      TForm1 *form = &form_;
      connect(item, &QAction::triggered, this,
              [form, c] { form->RunCommand([&] { form->ChooseColumn(c); }); });
    }
    // Kept in step with the items: were it not stored, each call would rebuild the submenu, even
    // while it is opening.
    columnCaptions_ = captions;
  }
  const QList<QAction *> items = menu->actions();
  // Item i stands for column i + 1, so column 3 ticks the third item. Done without a rebuild too,
  // since a click has flipped the clicked item's mark.
  for (int i = 0; i < items.size(); ++i)
    items[i]->setChecked(i + 1 == state.Column.Value());
  menu->setEnabled(count > 0);
}

// Rebuilds the whole submenu each time, keeping the order of files; an empty list leaves it empty
// and disabled.
void MainMenu::ShowRecentFiles(const std::vector<std::string> &files) {
  QMenu *menu = items_.OstatniePliki1;
  // Later, not now: this may run inside one of these items' own handlers.
  for (QAction *old : menu->actions()) {
    menu->removeAction(old);
    old->deleteLater();
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const QString file = QString::fromStdString(files[i]);
    QString caption = QDir::toNativeSeparators(file);
    caption.replace('&', "&&");
    // The first file reads "1 path" with 1 as its shortcut key. The path is filled in last, so a
    // "%1" inside it is not taken for a place to fill.
    QAction *item = menu->addAction(QString("&%1 %2").arg(i + 1).arg(caption));
    item->setObjectName(QString("OstatniPlik%1").arg(i + 1));
    // Holds the path as it was given, without the native separators and doubled & of the caption.
    // The handler below has its own copy, so it depends neither on files nor on the item.
    item->setData(file);
    TForm1 *form = &form_;
    connect(item, &QAction::triggered, this,
            [form, file] { form->RunCommand([&] { form->OpenRecentFile(file); }); });
  }
  menu->setEnabled(!files.empty());
}

} // namespace psiview
