#include "Unit2.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "look.h"

namespace {

QLabel* MakeLabel(const char* name, const QString& text, int left, int top, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

// A dialog to the window manager: transient for the main window, so it stays in front of it
// and carries no taskbar entry of its own.
TForm2::TForm2(QWidget* owner) : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Om"));
  brimt::app::ApplyFormLook(*this);
  setFixedSize(319, 176);
  // Only the main window decides when the program ends.
  setAttribute(Qt::WA_QuitOnClose, false);
  setEnabled(false);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAutoFillBackground(true);
  Panel1->setGeometry(0, 0, 319, 176);

  Label3 = MakeLabel("Label3", QStringLiteral("Brimt - tilsyn av skrivereglar. 1. utg\u00E5ve."),
                     24, 18, Panel1);
  Label1 = MakeLabel("Label1", QStringLiteral("Laga av Brimt-laget."), 24, 54, Panel1);
  Label2 =
      MakeLabel("Label2", QStringLiteral("Fri programvare til bruk i skulen."), 24, 73, Panel1);

  Button1 = new QPushButton(QStringLiteral("Lukk"), Panel1);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(232, 136, 75, 25);
  connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::changeEvent(QEvent* event) {
  // "Lukk" is the only control that takes the focus; styles draw the focus mark only in a
  // window marked as used from the keyboard, and Qt clears that mark on activation.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    setAttribute(Qt::WA_KeyboardFocusChange);
    update();
  }
  QWidget::changeEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      Button1->click();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TForm2::Button1Click() {
  // Acts on its own window, whichever is the newest: an older window's "Lukk" must not
  // reach for one that is already gone. Disposal waits until this click is handled.
  setEnabled(false);
  close();
  deleteLater();
}
