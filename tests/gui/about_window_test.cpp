// The about window: its layout, "Om" and "Lukk", and how it lives beside the main window.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "Unit1.h"
#include "Unit2.h"
#include "notice_closer.h"

namespace {

// Collects the about windows among the main window's children that are visible now, so a hidden
// child that was never shown does not count.
QList<TForm2*> OpenAboutWindows(TForm1& form) {
  QList<TForm2*> open;
  for (TForm2* about : form.findChildren<TForm2*>()) {
    if (about->isVisible()) open << about;
  }
  return open;
}

// Destroys at once every object queued for deferred deletion; the checks after each "Lukk" expect
// the QPointer to be null only after this has run.
void DisposeDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

// Each private slot is one test case. The cases that build a TForm1 open about windows through
// Button20, and form.Form2 then points at the newest one.
class AboutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void createdHiddenAndDisabled() {
    TForm2 about;
    QVERIFY(!about.isVisible());
    QVERIFY(!about.isEnabled());
  }

  void layoutAsDesigned() {
    TForm2 about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Om"));
    QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
    // Equal minimum and maximum sizes mean the window cannot be resized away from 319 by 176.
    QCOMPARE(about.size(), QSize(319, 176));
    QCOMPARE(about.minimumSize(), about.maximumSize());

    auto* panel = about.findChild<QFrame*>(QStringLiteral("Panel1"));
    QVERIFY(panel != nullptr);
    QCOMPARE(panel->geometry(), QRect(0, 0, 319, 176));
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    QVERIFY(panel->autoFillBackground());

    // Each label's name and its top-left corner inside Panel1. Each label must hold a single line
    // of text.
    const struct {
      const char* name;
      QPoint place;
    } labels[] = {{"Label3", {24, 18}}, {"Label1", {24, 54}}, {"Label2", {24, 73}}};
    for (const auto& l : labels) {
      auto* label = panel->findChild<QLabel*>(QString::fromLatin1(l.name));
      QVERIFY2(label != nullptr, l.name);
      QCOMPARE(label->pos(), l.place);
      QVERIFY(!label->text().isEmpty());
      QVERIFY(!label->text().contains(QLatin1Char('\n')));
    }
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             QStringLiteral("Brimt - tilsyn av skrivereglar. 1. utg\u00E5ve."));

    auto* close = panel->findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(close != nullptr);
    QCOMPARE(close->text(), QStringLiteral("Lukk"));
    QCOMPARE(close->geometry(), QRect(232, 136, 75, 25));
    // First in the tab order: the only control that takes the focus.
    QWidget* w = &about;
    // Walks the focus chain from the window until it reaches a widget that takes Tab focus, or
    // comes back round to the window. The first such widget must be the close button.
    do {
      w = w->nextInFocusChain();
    } while (w != &about && !(w->focusPolicy() & Qt::TabFocus));
    QCOMPARE(w, close);
  }

  void omOpensAFreshWindowEachTimeAndLukkClosesItsOwn() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Each about window is centred on the screen's available area, not on the main window.
    const QPoint centre = form.screen()->availableGeometry().center();

    QTest::mouseClick(form.Button20, Qt::LeftButton);
    // Form2 holds only the latest window, so each window is kept in its own QPointer, which
    // becomes null when that window is destroyed.
    const QPointer<TForm2> first = form.Form2;
    QTest::mouseClick(form.Button20, Qt::LeftButton);
    const QPointer<TForm2> second = form.Form2;

    QVERIFY(first && second && first != second);
    QCOMPARE(OpenAboutWindows(form).size(), 2);
    for (TForm2* about : {first.data(), second.data()}) {
      QVERIFY(about->isEnabled());
      QVERIFY(about->isWindow());
      QCOMPARE(about->geometry().center(), centre);
    }
    // The main window stays enabled, so the about window does not block it.
    QVERIFY(form.isEnabled());

    QTest::mouseClick(second->Button1, Qt::LeftButton);
    DisposeDeferred();
    QVERIFY(second.isNull());
    // Closing the newest window also clears form.Form2, while the older window stays open.
    QVERIFY(form.Form2.isNull());
    QVERIFY(first && first->isVisible());

    // The older window's "Lukk" closes that window, not the one already gone.
    QTest::mouseClick(first->Button1, Qt::LeftButton);
    DisposeDeferred();
    QVERIFY(first.isNull());
    QVERIFY(OpenAboutWindows(form).isEmpty());

    // With every window closed, "Om" still opens a new one at the same centre.
    QTest::mouseClick(form.Button20, Qt::LeftButton);
    QVERIFY(form.Form2 && form.Form2->isVisible());
    QCOMPARE(form.Form2->geometry().center(), centre);
  }

  void belongsToTheMainWindow() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Button20->click();
    QVERIFY(QTest::qWaitForWindowExposed(form.Form2));
    // A dialog transient for the main window: window managers keep it in front of that
    // window and give it no taskbar entry of its own.
    QCOMPARE(form.Form2->windowType(), Qt::Dialog);
    QVERIFY(form.Form2->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(form.Form2->windowHandle() != nullptr);
    // Without a native window handle there would be no transient parent to compare, hence the null
    // check above.
    QCOMPARE(form.Form2->windowHandle()->transientParent(), form.windowHandle());
  }

  void keysOnLukk_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("closes");
    // Return, keypad Enter, Escape and Space on the focused "Lukk" close the window; a letter and
    // Tab leave it open.
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                           << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
    QTest::newRow("letter") << int(Qt::Key_L) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << false;
  }
  void keysOnLukk() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, closes);
    TForm1 form;
    form.show();
    form.Button20->click();
    const QPointer<TForm2> about = form.Form2;
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(QApplication::focusWidget(), about->Button1);

    // The key goes straight to the button, which already has the focus; the int column is cast
    // back to Qt::Key.
    QTest::keyClick(about->Button1, static_cast<Qt::Key>(key), modifiers);
    DisposeDeferred();
    // A closed window is gone only after DisposeDeferred, so isNull matches the "closes" column.
    QCOMPARE(about.isNull(), closes);
  }

  // Styles draw the focus mark only where the keyboard is in use; "Lukk" has the focus from
  // the start and must show it.
  void focusOnLukkIsVisible() {
    TForm1 form;
    form.show();
    form.Button20->click();
    TForm2* about = form.Form2;
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QVERIFY(about->Button1->hasFocus());
    const QImage focused = about->Button1->grab().toImage();
    about->Button1->clearFocus();
    QVERIFY(!about->Button1->hasFocus());
    const QImage unfocused = about->Button1->grab().toImage();
    // If the style drew no focus mark, both grabs would be equal.
    QVERIFY(focused != unfocused);
  }

  void mainWindowStaysUsableWithAboutOpen() {
    int runs = 0;
    // Counts the check runs, so the test can tell whether the main window started a check.
    TForm1 form([&runs](brimt::TextView field) {
      ++runs;
      return brimt::CheckRun(field);
    });
    form.show();
    form.Button20->click();
    QVERIFY(QTest::qWaitForWindowExposed(form.Form2));

    // Enter typed in the about window closes that window and starts nothing in the main one.
    {
      // The closer shuts and records any notice box that opens; empty readings mean no notice
      // appeared.
      NoticeCloser closer;
      form.Form2->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form.Form2));
      QCOMPARE(QApplication::focusWidget(), form.Form2->Button1);
      QTest::keyClick(form.Form2->Button1, Qt::Key_Enter, Qt::KeypadModifier);
      DisposeDeferred();
      QVERIFY(form.Form2.isNull());
      QCOMPARE(runs, 0);
      QVERIFY(closer.readings().isEmpty());
    }
    form.Button20->click();
    QVERIFY(QTest::qWaitForWindowExposed(form.Form2));

    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* field = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    field->setFocus();
    // Button15 appends "7", so Return in the field then runs one check and opens one notice, while
    // the about window stays open.
    QTest::mouseClick(form.Button15, Qt::LeftButton);
    QCOMPARE(field->text(), QStringLiteral("7"));
    NoticeCloser closer;
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(runs, 1);
    QCOMPARE(closer.readings().size(), 1);
    QVERIFY(form.Form2 && form.Form2->isVisible());
  }

  void closingMainWindowEndsProgramWithAboutWindowsOpen() {
    QPointer<TForm2> about;
    {
      TForm1 form;
      // A hidden TForm2 set as Form2 at the start, as the program does; Button20 then points Form2
      // at a new, shown window.
      form.Form2 = new TForm2(&form);  // the start-up window, never shown
      form.show();
      form.Button20->click();
      about = form.Form2;
      QVERIFY(QTest::qWaitForWindowExposed(about));

      // Closing is queued until exec starts the event loop. exec returns 0 when closing the main
      // window ends the loop, and the watchdog makes it return 1 after ten seconds instead of
      // hanging.
      QTimer::singleShot(0, &form, &QWidget::close);
      QTimer watchdog;
      watchdog.setSingleShot(true);
      connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
      watchdog.start(10'000);
      QCOMPARE(QCoreApplication::exec(), 0);
      // The about window is a child of form, so it lives past the loop and is destroyed only with
      // form at the end of this scope.
      QVERIFY(about);  // still alive until its owner goes
    }
    QVERIFY(about.isNull());
  }
};

// Creates the application object and runs every private slot in order.
QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
