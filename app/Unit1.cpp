#include "Unit1.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextCharFormat>

#include "Unit2.h"
#include "Unit3.h"
#include "explanations.h"
#include "look.h"
#include "qt_text.h"

namespace {

constexpr int kButtonTop = 36;
constexpr int kButtonHeight = 21;
constexpr int kSymbolWidth = 26;

// Room beside a notice's caption for what a window manager puts in the title bar (icon
// and buttons), so that the caption is not cut short.
constexpr int kTitleBarRoom = 160;

// The rules window keeps this far from the main window, and is never made shorter than this.
constexpr int kRulesGap = 8;
constexpr int kRulesMinHeight = 300;
constexpr int kRulesFrameRoom = 32;

// Space between the main window and a notice beside it.
constexpr int kNoticeGap = 8;

// What a field's frame and inner margin take from its width on either side, at most.
constexpr int kFieldInset = 6;

// Where a notice of `size` (without its frame) goes on the screen: centred below the form, or
// above it where the screen ends below, so that it hides nothing of the form; where neither
// fits, as low as the screen allows but never over the field.
QRect NoticePlace(const QWidget& form, const QWidget& field, QSize size) {
  const QRect outer = form.frameGeometry();
  const QRect inner = form.geometry();
  // Until the notice is shown its own frame is not known; the window manager gives it about
  // what it gives the form.
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  const QSize box = size.grownBy(frame);
  const QRect screen = form.screen()->availableGeometry();
  const int x = std::clamp(outer.center().x() - box.width() / 2, screen.left(),
                           std::max(screen.left(), screen.right() + 1 - box.width()));
  const int below = outer.bottom() + 1 + kNoticeGap;
  const int above = outer.top() - kNoticeGap - box.height();
  int y = below;
  if (below + box.height() > screen.bottom() + 1) {
    const int underField = field.mapToGlobal(QPoint(0, field.height())).y() + kNoticeGap;
    y = above >= screen.top() ? above : std::max(screen.bottom() + 1 - box.height(), underField);
  }
  return {QPoint(x, y) + QPoint(frame.left(), frame.top()), size};
}

// A notice that places itself beside the main window rather than over it: centred over the
// form it would hide the field and the mark in it.
class NoticeBox : public QMessageBox {
 public:
  NoticeBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            const QWidget& field, QWidget* form)
      : QMessageBox(icon, caption, text, QMessageBox::Ok, form), field_(field) {}

 protected:
  void showEvent(QShowEvent* event) override {
    // The box takes its final size here, from its text.
    QMessageBox::showEvent(event);
    // The place of the inside: how a window manager reads a requested place of the frame
    // varies.
    setGeometry(NoticePlace(*parentWidget()->window(), field_, size()));
  }

 private:
  const QWidget& field_;
};

// The width of text[from, to) in `metrics`, counted no further than `limit`.
qreal Advance(const QFontMetricsF& metrics, const QString& text, int from, int to, qreal limit) {
  qreal width = 0;
  for (int i = from; i < to && width <= limit; ++i) {
    width += metrics.horizontalAdvance(text.at(i));
  }
  return width;
}

// The position about `distance` pixels from `from` (to the left when negative), never
// between the halves of a surrogate pair.
int PositionAt(const QFontMetricsF& metrics, const QString& text, int from, qreal distance) {
  const auto size = static_cast<int>(text.size());
  const int step = distance < 0 ? -1 : 1;
  int at = from;
  for (qreal walked = 0; walked < std::abs(distance);) {
    const int next = at + step;
    if (next < 0 || next > size) break;
    walked += metrics.horizontalAdvance(text.at(std::min(at, next)));
    at = next;
  }
  if (at > 0 && at < size && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate()) {
    at += step < 0 ? -1 : 1;
  }
  return at;
}

}  // namespace

TForm1::TForm1(CheckFunction check, QWidget* parent) : QWidget(parent), check_(std::move(check)) {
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
  Edit1->setFont(brimt::app::FieldFont());
  // A mark belongs to the text that was checked; any change to it takes the mark away.
  connect(Edit1, &QLineEdit::textChanged, this, [this] {
    if (mark_) MarkPlace(std::nullopt);
  });

  // The tab order runs by number (set below); the places on the screen follow another order.
  Button1 = MakeButton("Button1", QStringLiteral("Tilsj\u00E5 skrivereglar"), 654, 149,
                       &TForm1::Button1Click);
  Button1->setToolTip(QStringLiteral("F1 viser alle skrivereglane med forklaring og d\u00F8me."));
  struct Key {
    QPushButton* TForm1::*button;
    const char* name;
    char16_t symbol;
    int left;
    Handler onClick;
  };
  static constexpr Key kKeypad[] = {
      {&TForm1::Button2, "Button2", u'+', 8, &TForm1::Button2Click},
      {&TForm1::Button3, "Button3", u'-', 40, &TForm1::Button3Click},
      {&TForm1::Button4, "Button4", u'\u00B7', 72, &TForm1::Button4Click},
      {&TForm1::Button5, "Button5", u':', 104, &TForm1::Button5Click},
      {&TForm1::Button6, "Button6", u'/', 137, &TForm1::Button6Click},
      {&TForm1::Button7, "Button7", u'\\', 169, &TForm1::Button7Click},
      {&TForm1::Button8, "Button8", u'=', 201, &TForm1::Button8Click},
      {&TForm1::Button9, "Button9", u'1', 266, &TForm1::Button9Click},
      {&TForm1::Button10, "Button10", u'2', 298, &TForm1::Button10Click},
      {&TForm1::Button11, "Button11", u'3', 331, &TForm1::Button11Click},
      {&TForm1::Button12, "Button12", u'4', 363, &TForm1::Button12Click},
      {&TForm1::Button13, "Button13", u'5', 395, &TForm1::Button13Click},
      {&TForm1::Button14, "Button14", u'6', 428, &TForm1::Button14Click},
      {&TForm1::Button15, "Button15", u'7', 460, &TForm1::Button15Click},
      {&TForm1::Button16, "Button16", u'8', 492, &TForm1::Button16Click},
      {&TForm1::Button17, "Button17", u'9', 525, &TForm1::Button17Click},
      {&TForm1::Button18, "Button18", u'.', 557, &TForm1::Button18Click},
      {&TForm1::Button19, "Button19", u'0', 234, &TForm1::Button19Click},
      {&TForm1::Button21, "Button21", u'(', 589, &TForm1::Button21Click},
      {&TForm1::Button22, "Button22", u')', 622, &TForm1::Button22Click},
  };
  // Tooltip and accessible name: the key's symbol in school words, from the glossary.
  for (const Key& key : kKeypad) {
    this->*key.button =
        MakeSymbolButton(key.name, QString(QChar(key.symbol)), key.left,
                         QString::fromStdString(brimt::KeyName(key.symbol)), key.onClick);
  }
  Button4->setFont(brimt::app::DotKeyFont());
  Button20 = MakeButton("Button20", QStringLiteral("Om"), 809, 34, &TForm1::Button20Click);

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
      if (key->key() == Qt::Key_F1) {
        ShowRules();
        return true;
      }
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
    verdict = check_(brimt::app::ToTextView(field));
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  } catch (...) {
    failure = QStringLiteral("ukjend feil");
  }
  lastNotice_ = verdict ? std::optional(verdict->notice) : std::nullopt;
  // A place outside the text (from a faulty check function) marks nothing.
  if (verdict && verdict->place && verdict->place->end <= static_cast<std::size_t>(field.size())) {
    MarkPlace(verdict->place);
    // A long text may show another part than the mark; the view goes to the mark while the
    // notice is open, and back to the caret afterwards.
    ShowMark(MarkViewPosition());
  } else {
    MarkPlace(std::nullopt);
  }
  if (verdict) {
    ShowBox(QMessageBox::NoIcon, QStringLiteral("Feilmelding"),
            brimt::app::ToQString(verdict->text()));
  } else {
    ShowBox(QMessageBox::Critical, QStringLiteral("Feil"),
            QStringLiteral("Tilsynet stoppa p\u00E5 ein intern feil og gav inga melding om "
                           "brimtet.\nTeksten i feltet er som f\u00F8r, og du kan pr\u00F8ve "
                           "p\u00E5 nytt.\n\n%1")
                .arg(failure));
  }
  if (mark_) ShowMark(std::nullopt);
  // Typing goes on in the field, whichever control started the check. Focus alone moves
  // neither the caret nor the selection.
  Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  NoticeBox box(icon, caption, text, *Edit1, this);
  // Plain text always: a stray "<" must not turn a message into markup.
  box.setTextFormat(Qt::PlainText);
  // A plain "OK" like every other button of the program, without a theme's icon.
  box.button(QMessageBox::Ok)->setIcon(QIcon());
  // The box sizes itself to its text; a short text would leave too little title bar for
  // the whole caption.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int width = title.horizontalAdvance(caption) + kTitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.exec();
}

void TForm1::MarkPlace(std::optional<brimt::Place> place) {
  mark_ = place;
  ShowMark(std::nullopt);
}

void TForm1::ShowMark(std::optional<int> viewAt) {
  // The field's own text layout draws the mark, so it follows the field's font, scrolling
  // and selection as typed text does. An input method event that carries only text formats
  // (positions relative to the caret) changes neither the text, nor the caret, nor the
  // selection; one without formats clears them. Its cursor attribute, a position relative
  // to the caret, is where the field scrolls to instead of the caret (hidden with length 0);
  // the caret itself stays where it is.
  QList<QInputMethodEvent::Attribute> formats;
  const int caret = Edit1->cursorPosition();
  if (mark_) {
    QTextCharFormat mark;
    mark.setBackground(QColor(255, 205, 205));
    mark.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    mark.setUnderlineColor(QColor(200, 0, 0));
    formats.append({QInputMethodEvent::TextFormat, static_cast<int>(mark_->begin) - caret,
                    static_cast<int>(mark_->end - mark_->begin), mark});
  }
  if (viewAt) formats.append({QInputMethodEvent::Cursor, *viewAt - caret, 0});
  QInputMethodEvent event(QString(), formats);
  QCoreApplication::sendEvent(Edit1, &event);
}

int TForm1::MarkViewPosition() {
  const QString text = Edit1->text();
  const auto begin = static_cast<int>(mark_->begin);
  const auto end = static_cast<int>(mark_->end);
  const QFontMetricsF metrics(Edit1->font());
  const qreal view = Edit1->width() - 2 * kFieldInset;
  // The field scrolls as little as it must to show the position it follows: a position
  // already in view leaves the view as it is, one outside puts itself at the nearer edge.
  const int middle = Edit1->height() / 2;
  const int firstShown = Edit1->cursorPositionAt(QPoint(kFieldInset, middle));
  const int lastShown = Edit1->cursorPositionAt(QPoint(Edit1->width() - kFieldInset, middle));
  if (begin >= firstShown && end <= lastShown) return begin;
  const qreal width = Advance(metrics, text, begin, end, view);
  const qreal margin = width < view ? (view - width) / 2 : 0;
  if (begin < firstShown) return PositionAt(metrics, text, begin, -margin);
  if (width >= view) return PositionAt(metrics, text, begin, view);
  return PositionAt(metrics, text, end, margin);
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

void TForm1::ShowRules() {
  // One rules window: F1 again brings it to the front at the newest rule.
  if (!Form3) {
    Form3 = new TForm3(this);
    // Beside the field, below or above the main window, where the screen has more room,
    // so that the pupil sees the equation while reading; made shorter to fit that room.
    const QRect screenArea = screen()->availableGeometry();
    const QRect main = frameGeometry();
    const int below = screenArea.bottom() - main.bottom() - kRulesGap;
    const int above = main.top() - screenArea.top() - kRulesGap;
    // The window manager's title bar and borders are known only once it is shown.
    const int frame = kRulesFrameRoom;
    const int room = std::max(below, above) - frame;
    if (room >= kRulesMinHeight) Form3->resize(Form3->width(), std::min(Form3->height(), room));
    QRect place(
        QPoint(main.left(), below >= above ? main.bottom() + kRulesGap
                                           : main.top() - kRulesGap - Form3->height() - frame),
        Form3->size());
    // Inside the screen; a screen too small for the window shows its top left corner.
    place.moveLeft(
        std::max(screenArea.left(), std::min(place.left(), screenArea.right() - place.width())));
    place.moveTop(std::max(screenArea.top(),
                           std::min(place.top(), screenArea.bottom() - place.height() - frame)));
    Form3->move(place.topLeft());
  }
  Form3->show();
  Form3->ShowRule(lastNotice_);
  Form3->raise();
  Form3->activateWindow();
}
