// The real windows on a real display server (X11 or Wayland), for scripts/test-desktop.sh:
// the main window appears, a check shows its notice, an about window and the rules window
// belong to the main window. Not a CTest suite: it needs a display, which the offscreen suites do
// without.
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "look.h"
#include "notice_closer.h"

class DesktopSmoke : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    brimt::app::PrepareApplication();
    qInfo("platform: %s", qPrintable(QGuiApplication::platformName()));
    QVERIFY(QGuiApplication::platformName() != QLatin1String("offscreen"));
  }

  void checkShowsItsNotice() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Edit1->setText(QStringLiteral("2\u00B7(x-3)=4"));
    NoticeCloser closer;
    form.Button1->click();
    QCOMPARE(closer.readings().size(), 1);
    QCOMPARE(closer.readings().first().title, QStringLiteral("Feilmelding"));
    QCOMPARE(closer.readings().first().text, QStringLiteral("Brimtet er rett."));
    // Desktop platform themes put an icon on standard buttons; the offscreen one does not.
    QCOMPARE(closer.readings().first().okText, QStringLiteral("OK"));
    QVERIFY(!closer.readings().first().okHasIcon);
    QCOMPARE(form.focusWidget(), form.Edit1);
  }

  void aboutWindowBelongsToMainWindow() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Button20->click();
    const QPointer<TForm2> about = form.Form2;
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->windowHandle()->transientParent(), form.windowHandle());
    QTest::keyClick(about->Button1, Qt::Key_Escape);
    QTRY_VERIFY(about.isNull());
  }

  void f1RulesWindowBelongsToMainWindow() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Edit1->setText(QStringLiteral("x=1.2.3"));
    {
      NoticeCloser closer;
      form.Button1->click();
      QCOMPARE(closer.readings().size(), 1);
    }
    // The press alone: the window manager hands the focus to the rules window at once, and a
    // made-up release sent after it to the field, which a real keyboard would not send there,
    // crashes Qt's Wayland input method.
    QTest::keyPress(form.Edit1, Qt::Key_F1);
    const QPointer<TForm3> rules = form.Form3;
    QVERIFY(rules);
    QVERIFY(QTest::qWaitForWindowExposed(rules));
    QCOMPARE(rules->windowHandle()->transientParent(), form.windowHandle());
    QCOMPARE(rules->windowTitle(), QStringLiteral("Skrivereglane"));
    // Scrolled down to the rule of the notice, far below the top.
    QVERIFY(rules->Browser1->verticalScrollBar()->value() > 0);
    QTest::keyClick(rules->Browser1, Qt::Key_Escape);
    QTRY_VERIFY(rules.isNull());
  }
};

QTEST_MAIN(DesktopSmoke)
#include "desktop_smoke.moc"
