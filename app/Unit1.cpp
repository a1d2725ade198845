#include "Unit1.h"

#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "Unit2.h"
#include "look.h"

namespace {

constexpr int kButtonTop = 36;
constexpr int kButtonHeight = 21;
constexpr int kSymbolWidth = 26;

QString ToQString(brimt::TextView text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TForm1::TForm1(CheckFunction check, QWidget* parent)
    : QWidget(parent), check_(std::move(check)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Brimt - tilsyn av skrivereglar"));
  brimt::app::ApplyFormLook(*this);
  setFixedSize(851, 65);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(8, 8, 835, 21);
  // Any typed or pasted text is judged as a whole, so the field must never cut it short.
  Edit1->setMaxLength(std::numeric_limits<int>::max());
  QPalette fieldPalette = Edit1->palette();
  fieldPalette.setColor(QPalette::Base, fieldPalette.color(QPalette::Button));
  Edit1->setPalette(fieldPalette);

  // Created in tab order; the places on the screen follow another order.
  Button1 = MakeButton("Button1", QStringLiteral("Tilsj\u00E5 skrivereglar"), 654, 149,
                       &TForm1::Button1Click);
  Button2 = MakeSymbolButton("Button2", QStringLiteral("+"), 8, QStringLiteral("Tilleggjing"),
                             &TForm1::Button2Click);
  Button3 = MakeSymbolButton("Button3", QStringLiteral("-"), 40,
                             QStringLiteral("Fr\u00E5trekkjing"), &TForm1::Button3Click);
  Button4 = MakeSymbolButton("Button4", QStringLiteral("\u00B7"), 72, QStringLiteral("Gonging"),
                             &TForm1::Button4Click);
  Button5 = MakeSymbolButton("Button5", QStringLiteral(":"), 104, QStringLiteral("Deling"),
                             &TForm1::Button5Click);
  Button6 = MakeSymbolButton("Button6", QStringLiteral("/"), 137,
                             QStringLiteral("Opph\u00F8gjing"), &TForm1::Button6Click);
  Button7 = MakeSymbolButton("Button7", QStringLiteral("\\"), 169,
                             QStringLiteral("Omvend opph\u00F8gjing"), &TForm1::Button7Click);
  Button8 = MakeSymbolButton("Button8", QStringLiteral("="), 201,
                             QStringLiteral("Likskapsteikn"), &TForm1::Button8Click);
  Button9 = MakeSymbolButton("Button9", QStringLiteral("1"), 266, QStringLiteral("Sifferet 1"),
                             &TForm1::Button9Click);
  Button10 = MakeSymbolButton("Button10", QStringLiteral("2"), 298,
                              QStringLiteral("Sifferet 2"), &TForm1::Button10Click);
  Button11 = MakeSymbolButton("Button11", QStringLiteral("3"), 331,
                              QStringLiteral("Sifferet 3"), &TForm1::Button11Click);
  Button12 = MakeSymbolButton("Button12", QStringLiteral("4"), 363,
                              QStringLiteral("Sifferet 4"), &TForm1::Button12Click);
  Button13 = MakeSymbolButton("Button13", QStringLiteral("5"), 395,
                              QStringLiteral("Sifferet 5"), &TForm1::Button13Click);
  Button14 = MakeSymbolButton("Button14", QStringLiteral("6"), 428,
                              QStringLiteral("Sifferet 6"), &TForm1::Button14Click);
  Button15 = MakeSymbolButton("Button15", QStringLiteral("7"), 460,
                              QStringLiteral("Sifferet 7"), &TForm1::Button15Click);
  Button16 = MakeSymbolButton("Button16", QStringLiteral("8"), 492,
                              QStringLiteral("Sifferet 8"), &TForm1::Button16Click);
  Button17 = MakeSymbolButton("Button17", QStringLiteral("9"), 525,
                              QStringLiteral("Sifferet 9"), &TForm1::Button17Click);
  Button18 = MakeSymbolButton("Button18", QStringLiteral("."), 557, QStringLiteral("Stikk"),
                              &TForm1::Button18Click);
  Button19 = MakeSymbolButton("Button19", QStringLiteral("0"), 234,
                              QStringLiteral("Sifferet 0"), &TForm1::Button19Click);
  Button20 = MakeButton("Button20", QStringLiteral("Om"), 809, 34, &TForm1::Button20Click);
  Button21 = MakeSymbolButton("Button21", QStringLiteral("("), 589,
                              QStringLiteral("Byrjingsparentes"), &TForm1::Button21Click);
  Button22 = MakeSymbolButton("Button22", QStringLiteral(")"), 622,
                              QStringLiteral("Endingsparentes"), &TForm1::Button22Click);

  QWidget* const tabOrder[] = {Edit1,    Button1,  Button2,  Button3,  Button4,  Button5,
                                     Button6,  Button7,  Button8,  Button9,  Button10, Button11,
                                     Button12, Button13, Button14, Button15, Button16, Button17,
                                     Button18, Button19, Button20, Button21, Button22};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
  }
  Edit1->setFocus();

  // Key preview: the form sees each key before the control that has the focus.
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

QPushButton* TForm1::MakeButton(const char* name, const QString& caption, int left, int width,
                                Handler onClick) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, kButtonTop, width, kButtonHeight);
  connect(button, &QPushButton::clicked, this, onClick);
  return button;
}

QPushButton* TForm1::MakeSymbolButton(const char* name, const QString& caption, int left,
                                      const QString& meaning, Handler onClick) {
  QPushButton* button = MakeButton(name, caption, left, kSymbolWidth, onClick);
  button->setToolTip(meaning);
  button->setAccessibleName(meaning);
  return button;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // An ignored key travels on from the focused control to its parents; only its first
  // receiver may act, or one press would run two checks.
  if (event->type() == QEvent::KeyPress) {
    const QWidget* const firstReceiver = focusWidget() ? focusWidget() : this;
    if (watched == firstReceiver) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      FormKeyDown(key->key(), key->modifiers());
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::FormKeyDown(int key, Qt::KeyboardModifiers /*shift*/) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) Button1->click();
}

void TForm1::Button1Click() {
  const QString field = Edit1->text();
  std::optional<brimt::Verdict> verdict;
  QString failure;
  try {
    verdict = check_(brimt::TextView(reinterpret_cast<const char16_t*>(field.utf16()),
                                     static_cast<std::size_t>(field.size())));
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  } catch (...) {
    failure = QStringLiteral("ukjend feil");
  }
  if (verdict) {
    ShowBox(QMessageBox::NoIcon, QStringLiteral("Feilmelding"), ToQString(verdict->text()));
  } else {
    ShowBox(QMessageBox::Critical, QStringLiteral("Feil"),
            QStringLiteral("Tilsynet stoppa p\u00E5 ein intern feil og gav inga melding om "
                           "brimtet.\nTeksten i feltet er som f\u00F8r, og du kan pr\u00F8va "
                           "p\u00E5 nytt.\n\n%1")
                .arg(failure));
  }
}

void TForm1::ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, this);
  // Plain text always: a stray "<" must not turn a message into markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void TForm1::AppendCaption(const QPushButton* button) {
  Edit1->setText(Edit1->text() + button->text());
  Edit1->setFocus();
  Edit1->setCursorPosition(static_cast<int>(Edit1->text().size()));
}

void TForm1::Button2Click() { AppendCaption(Button2); }
void TForm1::Button3Click() { AppendCaption(Button3); }
void TForm1::Button4Click() { AppendCaption(Button4); }
void TForm1::Button5Click() { AppendCaption(Button5); }
void TForm1::Button6Click() { AppendCaption(Button6); }
void TForm1::Button7Click() { AppendCaption(Button7); }
void TForm1::Button8Click() { AppendCaption(Button8); }
void TForm1::Button9Click() { AppendCaption(Button9); }
void TForm1::Button10Click() { AppendCaption(Button10); }
void TForm1::Button11Click() { AppendCaption(Button11); }
void TForm1::Button12Click() { AppendCaption(Button12); }
void TForm1::Button13Click() { AppendCaption(Button13); }
void TForm1::Button14Click() { AppendCaption(Button14); }
void TForm1::Button15Click() { AppendCaption(Button15); }
void TForm1::Button16Click() { AppendCaption(Button16); }
void TForm1::Button17Click() { AppendCaption(Button17); }
void TForm1::Button18Click() { AppendCaption(Button18); }
void TForm1::Button19Click() { AppendCaption(Button19); }
void TForm1::Button21Click() { AppendCaption(Button21); }
void TForm1::Button22Click() { AppendCaption(Button22); }

void TForm1::Button20Click() {
  // A fresh window each time; an older one stays open underneath.
  Form2 = new TForm2(this);
  Form2->setEnabled(true);
  const QRect screenArea = screen()->availableGeometry();
  Form2->move(screenArea.center() - Form2->rect().center());
  Form2->show();
  Form2->raise();
  Form2->activateWindow();
}
