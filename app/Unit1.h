// The main window: the equation field, the symbol keypad, the check button and "Om".
#pragma once

#include <functional>
#include <optional>

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "check_run.h"

class QLineEdit;
class QPushButton;
class TForm2;
class TForm3;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The check run the window calls; tests put one in that throws.
  using CheckFunction = std::function<brimt::Verdict(brimt::TextView)>;

  explicit TForm1(CheckFunction check = brimt::CheckRun, QWidget* parent = nullptr);

  QLineEdit* Edit1{};
  QPushButton* Button1{};
  QPushButton* Button2{};
  QPushButton* Button3{};
  QPushButton* Button4{};
  QPushButton* Button5{};
  QPushButton* Button6{};
  QPushButton* Button7{};
  QPushButton* Button8{};
  QPushButton* Button9{};
  QPushButton* Button10{};
  QPushButton* Button11{};
  QPushButton* Button12{};
  QPushButton* Button13{};
  QPushButton* Button14{};
  QPushButton* Button15{};
  QPushButton* Button16{};
  QPushButton* Button17{};
  QPushButton* Button18{};
  QPushButton* Button19{};
  QPushButton* Button20{};
  QPushButton* Button21{};
  QPushButton* Button22{};

  // The newest about window; it empties itself when that window is disposed of.
  QPointer<TForm2> Form2;
  // The rules window while it is open; F1 opens it or brings it to the front.
  QPointer<TForm3> Form3;

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button10Click();
  void Button11Click();
  void Button12Click();
  void Button13Click();
  void Button14Click();
  void Button15Click();
  void Button16Click();
  void Button17Click();
  void Button18Click();
  void Button19Click();
  void Button20Click();
  void Button21Click();
  void Button22Click();
  void FormKeyDown(int key, Qt::KeyboardModifiers shift);
  // F1: the rules window, at the rule of the last check's notice.
  void ShowRules();

  // The place of the last check's broken rule as it is marked in Edit1, until the text
  // changes.
  std::optional<brimt::Place> MarkedPlace() const { return mark_; }
  // The last check's notice; none before the first check and after a failed one.
  std::optional<brimt::Notice> LastNotice() const { return lastNotice_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Handler = void (TForm1::*)();
  QPushButton* MakeButton(const char* name, const QString& caption, int left, int width,
                          Handler onClick);
  QPushButton* MakeSymbolButton(const char* name, const QString& caption, int left,
                                const QString& meaning, Handler onClick);
  void AppendCaption(const QPushButton* button);
  // Marks the place in Edit1 (none clears the mark) without touching its text, caret or
  // selection.
  void MarkPlace(std::optional<brimt::Place> place);
  // Every notice and the error report: modal, one OK button.
  void ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text);

  CheckFunction check_;
  std::optional<brimt::Place> mark_;
  std::optional<brimt::Notice> lastNotice_;
};
