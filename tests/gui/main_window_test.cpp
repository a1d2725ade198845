// The main window on its real widgets: keypad, check button, Enter key, notices, layout.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "Unit1.h"
#include "check_run.h"
#include "look.h"
#include "notice_closer.h"
#include "qt_text.h"

namespace {

// The keypad as designed, left to right on the screen: each key's name, left edge, the
// character it appends and what it means in school words (its tooltip and accessible name).
struct KeyRow {
  const char* name;
  int left;
  const char16_t* character;
  const char16_t* meaning;
};
constexpr KeyRow kKeypad[] = {
    {"Button2", 8, u"+", u"+ Tilleggjing (addisjon, pluss)"},
    {"Button3", 40, u"-", u"- Fr\u00E5trekkjing (subtraksjon, minus)"},
    {"Button4", 72, u"\u00B7", u"\u00B7 Gonging (multiplikasjon)"},
    {"Button5", 104, u":", u": Deling (divisjon)"},
    {"Button6", 137, u"/", u"/ Opph\u00F8gjing (potens)"},
    {"Button7", 169, u"\\", u"\\ Omvend opph\u00F8gjing (rot)"},
    {"Button8", 201, u"=", u"= Likheitsteikn (likskapsteikn)"},
    {"Button19", 234, u"0", u"Sifferet 0"},
    {"Button9", 266, u"1", u"Sifferet 1"},
    {"Button10", 298, u"2", u"Sifferet 2"},
    {"Button11", 331, u"3", u"Sifferet 3"},
    {"Button12", 363, u"4", u"Sifferet 4"},
    {"Button13", 395, u"5", u"Sifferet 5"},
    {"Button14", 428, u"6", u"Sifferet 6"},
    {"Button15", 460, u"7", u"Sifferet 7"},
    {"Button16", 492, u"8", u"Sifferet 8"},
    {"Button17", 525, u"9", u"Sifferet 9"},
    {"Button18", 557, u".", u". Stikk (desimalkomma)"},
    {"Button21", 589, u"(", u"( Byrjingsparentes (venstre parentes)"},
    {"Button22", 622, u")", u") Endingsparentes (h\u00F8gre parentes)"},
};

QString ExpectedNotice(const QString& field) {
  return brimt::app::ToQString(brimt::CheckRun(brimt::app::ToTextView(field)).text());
}

// Whether `font` draws "·" with a 2 by 2 block of dark pixels wherever the dot falls between
// pixel columns; antialiasing at a fractional place is what greys a small dot out.
bool DrawsDarkDot(const QFont& font) {
  for (const qreal shift : {0.0, 0.25, 0.5, 0.75}) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10 + shift, 22), QString(QChar(u'\u00B7')));
    painter.end();
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    bool found = false;
    for (int y = 0; y + 1 < image.height() && !found; ++y) {
      for (int x = 0; x + 1 < image.width() && !found; ++x) {
        found = dark(x, y) && dark(x + 1, y) && dark(x, y + 1) && dark(x + 1, y + 1);
      }
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Counts the check runs of the window under test and passes each on to the real one.
  int runs_ = 0;
  TForm1::CheckFunction CountingCheck() {
    return [this](brimt::TextView field) {
      ++runs_;
      return brimt::CheckRun(field);
    };
  }

  QLineEdit* Field(TForm1& form) { return form.findChild<QLineEdit*>(QStringLiteral("Edit1")); }
  QPushButton* ButtonNamed(TForm1& form, const QString& name) {
    return form.findChild<QPushButton*>(name);
  }
  void ShowActive(TForm1& form) {
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
  }

 private slots:
  void init() { runs_ = 0; }

  void layoutAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Edit1") << "Edit1" << QRect(8, 8, 835, 21) << "";
    for (const KeyRow& k : kKeypad) {
      QTest::newRow(k.name) << k.name << QRect(k.left, 36, 26, 21)
                            << QString::fromUtf16(k.character);
    }
    QTest::newRow("Button1") << "Button1" << QRect(654, 36, 149, 21)
                             << QStringLiteral("Tilsj\u00E5 skrivereglar");
    QTest::newRow("Button20") << "Button20" << QRect(809, 36, 34, 21) << QStringLiteral("Om");
  }
  void layoutAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    TForm1 form;
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Brimt - tilsyn av skrivereglar"));
    QCOMPARE(form.size(), QSize(851, 65));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), caption);
  }

  void programNameAndIcon() {
    brimt::app::PrepareApplication();
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Brimt"));
    // Empty when the resource or Qt's SVG support is missing.
    QVERIFY(!QGuiApplication::windowIcon().pixmap(32, 32).isNull());
  }

  // The field's context menu and the standard buttons come from Qt, in Nynorsk where Qt's
  // own file is installed, and in Qt's English where it is not.
  void qtTextsInNynorsk_data() {
    QTest::addColumn<bool>("shipped");
    QTest::newRow("file missing") << false;
    QTest::newRow("Qt's file") << true;
  }
  void qtTextsInNynorsk() {
    QFETCH(bool, shipped);
    const QTemporaryDir empty;
    const QString directory =
        shipped ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : empty.path();
    if (shipped && !QFile::exists(directory + QStringLiteral("/qtbase_nn.qm"))) {
      QSKIP("Qt's Nynorsk texts are not installed (Debian: qt6-translations-l10n)");
    }
    QCOMPARE(brimt::app::InstallQtTranslations(directory), shipped);
    if (shipped) {
      QLineEdit field;
      const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
      QVERIFY(!menu->actions().isEmpty());
      QVERIFY(!menu->actions().first()->text().startsWith(QStringLiteral("&Undo")));
    }
  }

  void tabOrderRunsByNumber() {
    TForm1 form;
    QStringList order;
    QWidget* w = Field(form);
    do {
      if (w->focusPolicy() & Qt::TabFocus) order << w->objectName();
      w = w->nextInFocusChain();
    } while (w != Field(form));
    QStringList expected{QStringLiteral("Edit1")};
    for (int i = 1; i <= 22; ++i) expected << QStringLiteral("Button%1").arg(i);
    QCOMPARE(order, expected);
  }

  void formLook() {
    TForm1 form;
    QCOMPARE(form.font().pixelSize(), 11);
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")) ||
        QFile::exists(brimt::app::kTahomaFile)) {
      QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
      QCOMPARE(QFontInfo(form.Button1->font()).family(), QStringLiteral("Tahoma"));
      QCOMPARE(QFontInfo(form.Button8->font()).family(), QStringLiteral("Tahoma"));
    }
    QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
    QCOMPARE(Field(form)->palette().color(QPalette::Base),
             Field(form)->palette().color(QPalette::Button));
  }

  // At 11 pixels in Tahoma the dot is one grey pixel, and "2·(x-3)" reads as "2(x-3)".
  void multiplicationDotIsPlainlyVisible_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("field") << "Edit1";
    QTest::newRow("key") << "Button4";
  }
  void multiplicationDotIsPlainlyVisible() {
    QFETCH(QString, name);
    TForm1 form;
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QVERIFY(DrawsDarkDot(control->font()));
    // The whole line still fits the control's designed height.
    QVERIFY(QFontMetrics(control->font()).height() <= 15);
  }

  void symbolButtonAppendsItsCharacter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("meaning");
    for (const KeyRow& k : kKeypad) {
      QTest::newRow(k.name) << k.name << QString::fromUtf16(k.character)
                            << QString::fromUtf16(k.meaning);
    }
  }
  void symbolButtonAppendsItsCharacter() {
    QFETCH(QString, name);
    QFETCH(QString, character);
    QFETCH(QString, meaning);
    TForm1 form(CountingCheck());
    ShowActive(form);
    QLineEdit* field = Field(form);
    QPushButton* button = ButtonNamed(form, name);
    QVERIFY(button != nullptr);
    QCOMPARE(button->toolTip(), meaning);
    QCOMPARE(button->accessibleName(), meaning);

    // Caret and selection elsewhere: the character still goes at the end, nothing replaced.
    const QString before = QStringLiteral("2 \u00B7 (x-3)");
    field->setText(before);
    field->setSelection(1, 3);
    button->setFocus();
    NoticeCloser
        closer;  // a symbol button must open no notice; this keeps a stray one from hanging
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(field->text(), before + character);
    QVERIFY(field->hasFocus());
    QCOMPARE(field->cursorPosition(), field->text().size());
    QVERIFY(!field->hasSelectedText());
    QCOMPARE(runs_, 0);
    QVERIFY(closer.readings().isEmpty());

    // Typing goes on at the end.
    QTest::keyClicks(field, QStringLiteral("x"));
    QCOMPARE(field->text(), before + character + QStringLiteral("x"));
  }

  void everyWayToCheckGivesTheSameNotice_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    const QString ways[] = {QStringLiteral("click"), QStringLiteral("returnInField"),
                            QStringLiteral("enterInField"), QStringLiteral("returnOnKeypad"),
                            QStringLiteral("enterOnCheckButton")};
    const struct {
      const char* tag;
      const char16_t* text;
    } texts[] = {
        {"correct", u" x = 3 "},
        {"empty", u""},
        {"mixed", u"2\u00B7(x-3)+1=4"},
        {"twoEquals", u"x==3"},
    };
    for (const QString& way : ways) {
      for (const auto& t : texts) {
        QTest::addRow("%s_%s", qPrintable(way), t.tag) << way << QString::fromUtf16(t.text);
      }
    }
  }
  void everyWayToCheckGivesTheSameNotice() {
    QFETCH(QString, way);
    QFETCH(QString, text);
    TForm1 form(CountingCheck());
    ShowActive(form);
    QLineEdit* field = Field(form);
    field->setText(text);
    // Caret in the middle with the text after it selected: the check must leave both.
    const auto caret = static_cast<int>(text.size() / 2);
    field->setSelection(static_cast<int>(text.size()), caret - static_cast<int>(text.size()));
    QCOMPARE(field->cursorPosition(), caret);
    const QString selected = field->selectedText();

    NoticeCloser closer;
    if (way == QLatin1String("click")) {
      QTest::mouseClick(form.Button1, Qt::LeftButton);
    } else if (way == QLatin1String("returnInField") || way == QLatin1String("enterInField")) {
      field->setFocus();
      QTest::keyClick(field,
                      way.startsWith(QLatin1String("return")) ? Qt::Key_Return : Qt::Key_Enter);
    } else if (way == QLatin1String("returnOnKeypad")) {
      form.Button8->setFocus();
      QTest::keyClick(form.Button8, Qt::Key_Return);
    } else {
      form.Button1->setFocus();
      QTest::keyClick(form.Button1, Qt::Key_Enter, Qt::KeypadModifier);
    }

    QCOMPARE(closer.readings().size(), 1);
    const BoxReading& notice = closer.readings().first();
    QCOMPARE(notice.title, QStringLiteral("Feilmelding"));
    QCOMPARE(notice.text, ExpectedNotice(text));
    QCOMPARE(notice.icon, QMessageBox::NoIcon);
    QCOMPARE(notice.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(notice.buttonCount, 1);
    QCOMPARE(notice.okText, QStringLiteral("OK"));
    QVERIFY(!notice.okHasIcon);
    // Wide enough for a window manager's title bar to show the caption whole beside its
    // icon and buttons.
    const QFontMetrics titleFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    QVERIFY(notice.width >= titleFont.horizontalAdvance(notice.title) + 150);
    QCOMPARE(runs_, 1);
    QCOMPARE(field->text(), text);

    // Typing goes on in the field at the caret. Focus that moved to a button made Qt drop the
    // field's selection; Enter pressed in the field leaves it.
    // The offscreen platform does not hand the activation back after a modal box; the
    // window's own focus widget is what gets the keys once it is active again.
    QCOMPARE(form.focusWidget(), field);
    QCOMPARE(field->cursorPosition(), caret);
    if (way.endsWith(QLatin1String("InField"))) QCOMPARE(field->selectedText(), selected);
  }

  // The columns of the field where the mark's red shows, as the cursor positions nearest them.
  static QList<int> RedPositions(QLineEdit& field) {
    const QImage image = field.grab().toImage();
    QList<int> positions;
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 90 && c.blue() < 90) {
          positions.append(field.cursorPositionAt(QPoint(x, image.height() / 2)));
          break;
        }
      }
    }
    return positions;
  }

  // The positions from the field's left to its right edge, as its view stands now.
  static std::pair<int, int> ShownPositions(QLineEdit& field) {
    field.grab();  // a paint settles the view on the caret (or what stands in for it)
    const int middle = field.height() / 2;
    return {field.cursorPositionAt(QPoint(0, middle)),
            field.cursorPositionAt(QPoint(field.width() - 1, middle))};
  }

  // Texts longer than the field show only a part: the caret's, until a check's mark must
  // show instead.
  static QString Repeated(const char* piece, int times) {
    return QString::fromLatin1(piece).repeated(times);
  }

  void placeIsMarkedWhileTheNoticeIsOpen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");  // the selection runs from here to the caret
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("whole");  // whether the field can show the whole mark
    QTest::newRow("secondEqualsAmongSpaces")
        << QStringLiteral("x = 3 = 4") << 1 << 3 << 6 << 7 << true;
    QTest::newRow("wholeHalf") << QStringLiteral("2\u00B7x+1=5") << 1 << 3 << 0 << 5 << true;
    QTest::newRow("pairOutsideTheBasicPlane")
        << QStringLiteral("x=3\U0001F600+1") << 1 << 3 << 3 << 5 << true;
    QTest::newRow("noPlaceForSuccess") << QStringLiteral("x = 3") << 1 << 3 << -1 << -1 << false;
    // The caret at the end shows the end; the fault lies far before it.
    const QString early = QStringLiteral("x = 3 = 4") + Repeated(" + 1", 80);
    QTest::newRow("faultBeforeTheView") << early << static_cast<int>(early.size()) - 2
                                        << static_cast<int>(early.size()) << 6 << 7 << true;
    // The caret at the start shows the start; the fault lies far after it.
    const QString late = QStringLiteral("x = 1") + Repeated(" + 1", 80) + QStringLiteral(" = 2");
    QTest::newRow("faultPastTheView") << late << 2 << 0 << static_cast<int>(late.size()) - 3
                                      << static_cast<int>(late.size()) - 2 << true;
    // A mark wider than the field shows from its start.
    const QString wide =
        QStringLiteral("4=") + Repeated("1+", 60) + QStringLiteral("2\u00B7x") + Repeated("+1", 60);
    QTest::newRow("wideMarkBeforeTheView")
        << wide << static_cast<int>(wide.size()) << static_cast<int>(wide.size()) << 2
        << static_cast<int>(wide.size()) << false;
  }
  void placeIsMarkedWhileTheNoticeIsOpen() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(bool, whole);
    TForm1 form;
    ShowActive(form);
    QLineEdit* field = Field(form);
    field->setText(text);
    field->setSelection(anchor, caret - anchor);
    QCOMPARE(field->cursorPosition(), caret);
    const QString selected = field->selectedText();

    std::optional<brimt::Place> marked;
    QList<int> red;
    int caretWhileOpen = -1;
    QString selectedWhileOpen;
    NoticeCloser closer;
    closer.whileOpen = [&] {
      marked = form.MarkedPlace();
      red = RedPositions(*field);
      caretWhileOpen = field->cursorPosition();
      selectedWhileOpen = field->selectedText();
    };
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(closer.readings().size(), 1);

    QCOMPARE(field->text(), text);
    QCOMPARE(caretWhileOpen, caret);
    QCOMPARE(selectedWhileOpen, selected);
    QCOMPARE(field->cursorPosition(), caret);
    QCOMPARE(field->selectedText(), selected);
    // Closed, the field shows its caret again, where typing goes on.
    const auto [first, last] = ShownPositions(*field);
    QVERIFY2(first <= caret && caret <= last,
             qPrintable(QStringLiteral("%1..%2 shown").arg(first).arg(last)));
    if (begin < 0) {
      QVERIFY(!marked);
      QVERIFY(red.isEmpty());
      return;
    }
    QVERIFY(marked);
    QCOMPARE(static_cast<int>(marked->begin), begin);
    QCOMPARE(static_cast<int>(marked->end), end);
    // The red that shows in the field stands over the marked characters and nowhere else,
    // from the mark's start, and to its end where the field is wide enough.
    QVERIFY(!red.isEmpty());
    for (const int position : red) {
      QVERIFY2(position >= begin && position <= end, qPrintable(QString::number(position)));
    }
    QCOMPARE(*std::min_element(red.begin(), red.end()), begin);
    if (whole) QCOMPARE(*std::max_element(red.begin(), red.end()), end);
  }

  void markGoesWhenTheTextChanges_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("backspace") << "backspace";
    QTest::newRow("typing") << "typing";
    QTest::newRow("keypad") << "keypad";
  }
  void markGoesWhenTheTextChanges() {
    QFETCH(QString, way);
    TForm1 form;
    ShowActive(form);
    QLineEdit* field = Field(form);
    field->setText(QStringLiteral("x = 3 = 4"));
    {
      NoticeCloser closer;
      QTest::keyClick(field, Qt::Key_Return);
      QCOMPARE(closer.readings().size(), 1);
    }
    QVERIFY(form.MarkedPlace());
    QVERIFY(!RedPositions(*field).isEmpty());

    if (way == QLatin1String("backspace")) {
      QTest::keyClick(field, Qt::Key_Backspace);
    } else if (way == QLatin1String("typing")) {
      QTest::keyClicks(field, QStringLiteral("1"));
    } else {
      QTest::mouseClick(form.Button9, Qt::LeftButton);
    }
    QVERIFY(field->text() != QStringLiteral("x = 3 = 4"));
    QVERIFY(!form.MarkedPlace());
    QVERIFY(RedPositions(*field).isEmpty());
  }

  // Placed over the form, a notice would hide the field and the mark in it, and a window
  // manager's title bar would cover the field's middle.
  void noticeHidesNothingOfTheForm_data() {
    QTest::addColumn<bool>("atTheBottom");
    QTest::newRow("room below") << false;
    QTest::newRow("at the screen's foot") << true;
  }
  void noticeHidesNothingOfTheForm() {
    QFETCH(bool, atTheBottom);
    TForm1 form;
    const QRect screen = form.screen()->availableGeometry();
    form.move(screen.left() + 40, atTheBottom ? screen.bottom() + 1 - form.frameGeometry().height()
                                              : screen.top() + 40);
    ShowActive(form);
    Field(form)->setText(QStringLiteral("x = 3 = 4"));
    NoticeCloser closer;
    QTest::keyClick(Field(form), Qt::Key_Return);
    QCOMPARE(closer.readings().size(), 1);
    const QRect notice = closer.readings().first().frame;
    const QRect outer = form.frameGeometry();
    QVERIFY2(!notice.intersects(outer), qPrintable(QStringLiteral("notice %1,%2 %3x%4")
                                                       .arg(notice.x())
                                                       .arg(notice.y())
                                                       .arg(notice.width())
                                                       .arg(notice.height())));
    QVERIFY(screen.contains(notice));
    QCOMPARE(notice.top() > outer.bottom(), !atTheBottom);
    // Centred across the form.
    QVERIFY(std::abs(notice.center().x() - outer.center().x()) <= 1);
  }

  void successNoticeHasTheSameCaption() {
    TForm1 form;
    ShowActive(form);
    Field(form)->setText(QStringLiteral("x=3"));
    NoticeCloser closer;
    form.Button1->click();
    QCOMPARE(closer.readings().size(), 1);
    QCOMPARE(closer.readings().first().title, QStringLiteral("Feilmelding"));
    QCOMPARE(closer.readings().first().text, QStringLiteral("Brimtet er rett."));
  }

  void enterWhileNoticeIsOpenOnlyClosesIt() {
    TForm1 form(CountingCheck());
    ShowActive(form);
    Field(form)->setText(QStringLiteral("x="));
    NoticeCloser closer(NoticeCloser::How::PressEnter);
    QTest::keyClick(Field(form), Qt::Key_Return);
    QCOMPARE(closer.readings().size(), 1);
    QCOMPARE(runs_, 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void otherKeysStartNoCheck() {
    TForm1 form(CountingCheck());
    ShowActive(form);
    NoticeCloser closer;
    QTest::keyClicks(Field(form), QStringLiteral("x=3"));
    QTest::keyClick(Field(form), Qt::Key_Space);
    QTest::keyClick(Field(form), Qt::Key_Tab);
    QCOMPARE(runs_, 0);
    QVERIFY(closer.readings().isEmpty());
    QCOMPARE(Field(form)->text(), QStringLiteral("x=3 "));
  }

  void errorInCheckIsReportedAndWindowStaysUsable() {
    bool fail = true;
    TForm1 form([&fail](brimt::TextView field) {
      if (fail) throw std::invalid_argument("not a decimal integer: \"7a\"");
      return brimt::CheckRun(field);
    });
    ShowActive(form);
    const QString text = QStringLiteral(" x = 3 ");
    Field(form)->setText(text);

    Field(form)->setCursorPosition(2);
    {
      NoticeCloser closer;
      QTest::mouseClick(form.Button1, Qt::LeftButton);
      QCOMPARE(closer.readings().size(), 1);
      const BoxReading& error = closer.readings().first();
      QCOMPARE(error.icon, QMessageBox::Critical);
      QCOMPARE(error.title, QStringLiteral("Feil"));
      QVERIFY(error.text.contains(QStringLiteral("intern feil")));
    }
    QCOMPARE(Field(form)->text(), text);
    QCOMPARE(form.focusWidget(), Field(form));
    QCOMPARE(Field(form)->cursorPosition(), 2);
    QVERIFY(form.isEnabled());

    fail = false;
    NoticeCloser closer;
    form.Button1->click();
    QCOMPARE(closer.readings().size(), 1);
    QCOMPARE(closer.readings().first().title, QStringLiteral("Feilmelding"));
    QCOMPARE(closer.readings().first().text, QStringLiteral("Brimtet er rett."));
  }

  void longPastedTextIsKeptAndJudged() {
    TForm1 form(CountingCheck());
    ShowActive(form);
    // Control characters and lone surrogates among ordinary ones, past QLineEdit's usual limit.
    QString text;
    text.reserve(100'000);
    const char16_t pattern[] = {u'x', u'=',   u'3',      u'\t', u'\0', u'\x1b', 0xD800,
                                u' ', 0xDC00, u'\u00B7', u'(',  u'\r', u'\n',   0xFFFF};
    while (text.size() < 100'000) {
      for (char16_t c : pattern) text.append(QChar(c));
    }
    text.truncate(100'000);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(Field(form), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Field(form)->text().size(), text.size());
    QCOMPARE(Field(form)->text(), text);

    NoticeCloser closer;
    QTest::keyClick(Field(form), Qt::Key_Return);
    QCOMPARE(closer.readings().size(), 1);
    QCOMPARE(closer.readings().first().text, ExpectedNotice(text));
    QCOMPARE(runs_, 1);
    QCOMPARE(Field(form)->text(), text);

    QTest::mouseClick(form.Button22, Qt::LeftButton);
    QCOMPARE(Field(form)->text(), text + QStringLiteral(")"));
  }

  void millionCharactersAreNotCut() {
    TForm1 form;
    const QString text(1'000'000, QLatin1Char('7'));
    Field(form)->insert(text);
    QCOMPARE(Field(form)->text().size(), text.size());
    form.Button8->click();
    QCOMPARE(Field(form)->text().size(), text.size() + 1);
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
