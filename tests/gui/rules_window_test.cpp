// The rules window: F1 in the main window opens it at the rule of the last notice, it shows
// every rule with its examples, and Escape closes it.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWindow>

#include "Unit1.h"
#include "Unit3.h"
#include "explanations.h"
#include "look.h"
#include "notice_closer.h"
#include "qt_text.h"

namespace {

QString WithoutBackticks(brimt::TextView text) { return brimt::app::ToQString(text).remove(u'`'); }
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
QString WithoutBackticks(std::string_view text) { return FromUtf8(text).remove(u'`'); }

// The block whose text carries the anchor, or an invalid block.
QTextBlock AnchorBlock(const QTextDocument& document, const QString& anchor) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(anchor)) return block;
    }
  }
  return {};
}

// The block's top in the view's coordinates; 0 is the top edge of what is shown.
int TopInView(const QTextBrowser& view, const QTextBlock& block) {
  const QRectF rect = view.document()->documentLayout()->blockBoundingRect(block);
  return static_cast<int>(rect.top()) - view.verticalScrollBar()->value();
}

void Check(TForm1& form, const QString& text) {
  form.Edit1->setText(text);
  NoticeCloser closer;
  form.Button1->click();
  QCOMPARE(closer.readings().size(), 1);
}

void DisposeDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class RulesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void f1OpensTheRulesAtTheLastNotice_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("anchor");  // empty: the top of the rules
    QTest::newRow("first rule") << QStringLiteral("x = 3 = 4") << QStringLiteral("regel-1");
    QTest::newRow("one of several in a stage")
        << QStringLiteral("x=1.2.3") << QStringLiteral("regel-8c");
    QTest::newRow("the last stage")
        << QStringLiteral("2\u00B7(x-3)+1=4") << QStringLiteral("regel-18a");
    QTest::newRow("success") << QStringLiteral("x=3") << QString();
    QTest::newRow("no check yet") << QString() << QString();
  }

  void f1OpensTheRulesAtTheLastNotice() {
    QFETCH(QString, text);
    QFETCH(QString, anchor);
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (!text.isEmpty()) Check(form, text);

    QTest::keyClick(form.Edit1, Qt::Key_F1);
    QVERIFY(form.Form3);
    TForm3& rules = *form.Form3;
    QVERIFY(QTest::qWaitForWindowExposed(&rules));
    QCOMPARE(rules.windowTitle(), QStringLiteral("Skrivereglane"));
    // Not modal, in front of the main window and belonging to it; the field keeps its text.
    QCOMPARE(rules.windowType(), Qt::Dialog);
    QCOMPARE(rules.windowHandle()->transientParent(), form.windowHandle());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form.isEnabled());
    QCOMPARE(form.Edit1->text(), text);

    const QScrollBar& scroll = *rules.Browser1->verticalScrollBar();
    QVERIFY2(scroll.maximum() > 0, "the rules fit the view; nothing to scroll to");
    if (anchor.isEmpty()) {
      QCOMPARE(scroll.value(), 0);
      return;
    }
    const QTextBlock block = AnchorBlock(*rules.Browser1->document(), anchor);
    QVERIFY2(block.isValid(), qPrintable(anchor));
    const int top = TopInView(*rules.Browser1, block);
    // At the top of the view, or as near as the end of the text lets it come.
    QVERIFY2(top >= 0 && top < rules.Browser1->viewport()->height() / 2, qPrintable(anchor));
    if (scroll.value() < scroll.maximum()) QVERIFY2(top <= 16, qPrintable(QString::number(top)));
  }

  void f1AgainBringsTheSameWindowToTheNewRule() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Check(form, QStringLiteral("2\u00B7(x-3)+1=4"));
    form.ShowRules();
    const QPointer<TForm3> first = form.Form3;
    QVERIFY(first && first->Browser1->verticalScrollBar()->value() > 0);

    Check(form, QStringLiteral("x=3"));
    QTest::keyClick(form.Edit1, Qt::Key_F1);
    QCOMPARE(form.Form3, first);
    QCOMPARE(form.findChildren<TForm3*>().size(), 1);
    QCOMPARE(first->Browser1->verticalScrollBar()->value(), 0);
  }

  void escapeAndLukkClose_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("Lukk") << false;
  }

  void escapeAndLukkClose() {
    QFETCH(bool, escape);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.ShowRules();
    const QPointer<TForm3> rules = form.Form3;
    QVERIFY(QTest::qWaitForWindowExposed(rules));
    if (escape) {
      // From the text, which has the focus when the window opens.
      rules->Browser1->setFocus();
      QTest::keyClick(rules->Browser1, Qt::Key_Escape);
    } else {
      QTest::mouseClick(rules->Button1, Qt::LeftButton);
    }
    DisposeDeferred();
    QVERIFY(rules.isNull());
    QVERIFY(form.Form3.isNull());
    QVERIFY(form.isVisible());
    // F1 opens a fresh one.
    form.ShowRules();
    QVERIFY(form.Form3 && form.Form3->isVisible());
  }

  void everyRuleWithItsExamplesInStageOrder() {
    TForm3 rules;
    const QTextDocument& document = *rules.Browser1->document();
    int lastBlock = -1;
    for (const brimt::Explanation& e : brimt::Explanations()) {
      const QString anchor = brimt::app::ToQString(e.anchor);
      const QTextBlock block = AnchorBlock(document, anchor);
      QVERIFY2(block.isValid(), qPrintable(anchor));
      QVERIFY2(block.blockNumber() > lastBlock, qPrintable(anchor));
      lastBlock = block.blockNumber();
      // The quoted symbols are set as symbols, without their backticks.
      QCOMPARE(block.text(), WithoutBackticks(brimt::NoticeText(e.notice)));
      QCOMPARE(block.next().text(), WithoutBackticks(e.text));
      if (e.wrong.empty()) continue;
      // "Galt:" with the place marked as the field marks it, then "Rett:".
      const QTextBlock wrong = block.next().next();
      QVERIFY2(wrong.text().endsWith(brimt::app::ToQString(e.wrong)), qPrintable(anchor));
      QString marked;
      for (auto it = wrong.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().underlineStyle() == QTextCharFormat::WaveUnderline) {
          marked += it.fragment().text();
        }
      }
      const QString expected =
          e.place
              ? brimt::app::ToQString(e.wrong.substr(e.place->begin, e.place->end - e.place->begin))
              : QString();
      QCOMPARE(marked, expected);
      QVERIFY2(wrong.next().text().endsWith(brimt::app::ToQString(e.right)), qPrintable(anchor));
    }
  }

  // Above the rules: the introduction and the glossary, every word in a row with its school
  // word; a symbol stands in the field's font, as the pupil types it.
  void glossaryAboveTheRules() {
    TForm3 rules;
    const QTextDocument& document = *rules.Browser1->document();
    const QString all = document.toPlainText();
    const qsizetype firstRule =
        all.indexOf(brimt::app::ToQString(brimt::NoticeText(brimt::Notice::OneEqualsSign)));
    QVERIFY(all.startsWith(WithoutBackticks(brimt::RulesIntroduction())));
    for (const brimt::GlossaryEntry& entry : brimt::Glossary()) {
      const qsizetype at = all.indexOf(FromUtf8(entry.word) + u'\n');
      QVERIFY2(at >= 0 && at < firstRule, qPrintable(FromUtf8(entry.word)));
      QVERIFY(all.indexOf(FromUtf8(entry.school), at) < firstRule);
    }
    const QString family = brimt::app::FieldFont().family();
    bool slashInFieldFont = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().text() == QStringLiteral("/") &&
            it.fragment().charFormat().font().family() == family) {
          slashInFieldFont = true;
        }
      }
    }
    QVERIFY(slashInFieldFont);
  }

  void theCheckButtonTellsOfF1() {
    TForm1 form;
    QVERIFY(form.Button1->toolTip().contains(QStringLiteral("F1")));
    QVERIFY(form.Button1->toolTip().contains(QStringLiteral("skrivereglane")));
  }
};

QTEST_MAIN(RulesWindowTest)
#include "rules_window_test.moc"
