// The real windows on a real display server (X11 or Wayland), for scripts/test-desktop.sh:
// the main window appears, a check shows its notice, an about window belongs to the main
// window. Not a CTest suite: it needs a display, which the offscreen suites do without.
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "Unit1.h"
#include "Unit2.h"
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
};

QTEST_MAIN(DesktopSmoke)
#include "desktop_smoke.moc"
