// The rules window "Skrivereglane": every rule in the order the check run tries them, each
// with its explanation and a wrong and a right example. F1 in the main window opens it.
#pragma once

#include <optional>

#include <QWidget>

#include "notices.h"

class QKeyEvent;
class QPushButton;
class QTextBrowser;

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  // A window of its own in front of `owner`, not modal; it is disposed of when closed.
  explicit TForm3(QWidget* owner = nullptr);

  QTextBrowser* Browser1{};
  QPushButton* Button1{};

  // Scrolls to the notice's rule; none or the success notice scrolls to the top.
  void ShowRule(std::optional<brimt::Notice> notice);

  void Button1Click();

 protected:
  // Escape closes the window, as a dialog's close button does.
  void keyPressEvent(QKeyEvent* event) override;
};
