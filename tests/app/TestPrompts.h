#pragma once
// Prompts for tests: every question and message is kept, in order, and answered at
// once, so a command runs straight through with no box on screen. Questions take
// their answers from a queue; one asked past its end is answered No. The window's
// own dialogs are kept by name and left unopened, as if cancelled.
#include "app/Prompts.h"

#include <QString>
#include <QStringList>
#include <deque>

class TestPrompts : public psiview::Prompts {
public:
  std::deque<bool> Answers; // for the questions, first first
  QStringList Kinds;        // "question", "information", "warning", "critical" or the dialog's name
  QStringList Texts;        // what each said (empty for a dialog)
  QStringList Names;        // the questions' names, in order
  QList<bool> Defaults;     // whether each question's default answer was Yes

  bool Ask(const std::string &question, const char *name, bool yesByDefault) override {
    Keep("question", question);
    Names << QString::fromLatin1(name);
    Defaults << yesByDefault;
    if (Answers.empty())
      return false;
    const bool yes = Answers.front();
    Answers.pop_front();
    return yes;
  }
  void Inform(const std::string &text) override { Keep("information", text); }
  void Warn(const std::string &text) override { Keep("warning", text); }
  void ShowError(const std::string &text) override { Keep("critical", text); }
  void OpenDialog(const char *name, const std::function<void()> & /*open*/) override {
    Kinds << QString::fromLatin1(name);
    Texts << QString();
  }

  void Clear() {
    Kinds.clear();
    Texts.clear();
    Names.clear();
    Defaults.clear();
  }

private:
  void Keep(const char *kind, const std::string &text) {
    Kinds << QString::fromLatin1(kind);
    Texts << QString::fromStdString(text);
  }
};
