#pragma once
// The window of a 1-D cut: the profile's line plot with its own read-out under
// the pointer; Space switches between the row and the column through the same
// grid point (X and Y choose one); Q steps a complex cut's plotted quantity (Re,
// Im, |Psi|, |Psi|^2, arg); "Zapisz dane..." writes the profile as text.
#include "cuts/CutProfile.h"

#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>

class QPushButton;

namespace psiview {

class CutPlotWidget;
class Prompts;

class CutWindow : public QWidget {
  Q_OBJECT
public:
  // source makes the profile along an axis through the chosen point.
  using Source = std::function<CutProfile(CutAxis axis)>;
  // Tells why a save failed through `prompts`; without them, in a box of its own.
  explicit CutWindow(QWidget *owner = nullptr, Prompts *prompts = nullptr);
  ~CutWindow() override;

  // Shows the cut along axis from source (and keeps source for the switch).
  void ShowCut(Source source, CutAxis axis);
  const CutProfile &Cut() const { return cut_; }
  void SwitchAxis();
  // A complex cut plots the next of its quantities, after arg Psi Re again.
  void NextQuantity();
  // Writes the profile to path; PsiError names the file on failure.
  void SaveData(const std::string &path) const;
  // The read-out shown, empty when the pointer is off the plot.
  std::string ReadoutText() const;
  CutPlotWidget *Plot() const { return plot_; }
  // Asks where "Zapisz dane..." writes: Qt's own save dialog unless replaced
  // (tests answer it); an empty name cancels.
  std::function<QString()> AskDataFile;

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void SaveDataClicked();
  void Refresh();

  Source source_;
  CutProfile cut_;
  CutPlotWidget *plot_ = nullptr;
  QPushButton *save_ = nullptr;
  std::unique_ptr<Prompts> ownPrompts_;
  Prompts *prompts_ = nullptr;
};

} // namespace psiview
