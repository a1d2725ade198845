// Closes the modal boxes that a test's click or key opens, and records what each showed.
// Armed before the click or key, since the box's own event loop blocks the test.
#pragma once

#include <functional>

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>

struct BoxReading {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons standardButtons;
  qsizetype buttonCount = 0;
  int width = 0;
  QString okText;
  bool okHasIcon = false;
  QRect frame;  // on the screen, with the window manager's frame where there is one
};

class NoticeCloser : public QObject {
 public:
  enum class How { ClickOk, PressEnter };

  explicit NoticeCloser(How how = How::ClickOk) : how_(how) {
    timer_.callOnTimeout(this, &NoticeCloser::Poll);
    timer_.start(5);
  }

  const QList<BoxReading>& readings() const { return readings_; }

  // Runs while each box is still open, before it is closed: to look at the window then.
  std::function<void()> whileOpen;

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    readings_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                      box->buttons().size(), box->width(), ok ? ok->text() : QString(),
                      ok != nullptr && !ok->icon().isNull(), box->frameGeometry()});
    if (whileOpen) whileOpen();
    if (how_ == How::PressEnter) {
      QWidget* target = box->focusWidget() ? box->focusWidget() : box;
      QTest::keyClick(target, Qt::Key_Return);
    } else if (ok != nullptr) {
      ok->click();
    } else {
      box->reject();
    }
  }

  How how_;
  QTimer timer_;
  QList<BoxReading> readings_;
};
