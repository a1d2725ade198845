// The about window: title line with the edition, the maker's notice and "Lukk".
#pragma once

#include <QWidget>

class QEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  // Created hidden and disabled; whoever opens it enables and shows it.
  explicit TForm2(QWidget* owner = nullptr);

  QFrame* Panel1{};
  QLabel* Label1{};
  QLabel* Label2{};
  QLabel* Label3{};
  QPushButton* Button1{};

  void Button1Click();

 protected:
  // Return, Enter and Escape close the window, as a dialog's close button does.
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
};
