#include "Unit3.h"

#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>
#include <QVBoxLayout>

#include "check_run.h"
#include "explanations.h"
#include "look.h"
#include "qt_text.h"

namespace {

// The same mark as the main window's field puts on the place a check found.
QTextCharFormat PlaceMark(QTextCharFormat format) {
  format.setBackground(QColor(255, 205, 205));
  format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  format.setUnderlineColor(QColor(200, 0, 0));
  return format;
}

QTextBlockFormat Paragraph(int above) {
  QTextBlockFormat format;
  format.setTopMargin(above);
  return format;
}

QString RuleOfStage(int stage) {
  for (const brimt::Stage& s : brimt::Stages()) {
    if (s.number == stage) return brimt::app::ToQString(s.rule);
  }
  return {};
}

// A text whose symbols stand in backticks: the symbols without the backticks, the rest in
// `format`.
void InsertWithSymbols(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
  // In the field's font and bold, so that a lone "." or "·" stands out from the sentence.
  QTextCharFormat symbol = format;
  symbol.setFont(brimt::app::FieldFont());
  symbol.setFontWeight(QFont::Bold);
  bool inSymbol = false;
  for (const QString& piece : text.split(u'`')) {
    if (!piece.isEmpty()) cursor.insertText(piece, inSymbol ? symbol : format);
    inSymbol = !inSymbol;
  }
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The program's words beside the school's: one row a word, its symbols, the school word
// and an example.
void AddGlossary(QTextCursor& cursor) {
  const auto entries = brimt::Glossary();
  QTextTableFormat tableFormat;
  tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_None);
  tableFormat.setCellPadding(2);
  tableFormat.setCellSpacing(0);
  tableFormat.setTopMargin(8);
  tableFormat.setHeaderRowCount(1);
  QTextTable* table = cursor.insertTable(static_cast<int>(entries.size()) + 1, 4, tableFormat);
  QTextCharFormat heading;
  heading.setFontWeight(QFont::DemiBold);
  const char16_t* const headings[] = {u"Ordet i Brimt", u"Teikn", u"I skulen", u"D\u00F8me"};
  for (int column = 0; column < 4; ++column) {
    QTextCursor cell = table->cellAt(0, column).firstCursorPosition();
    cell.insertText(QString::fromUtf16(headings[column]), heading);
  }
  int row = 1;
  for (const brimt::GlossaryEntry& entry : entries) {
    table->cellAt(row, 0).firstCursorPosition().insertText(FromUtf8(entry.word));
    QTextCursor symbols = table->cellAt(row, 1).firstCursorPosition();
    InsertWithSymbols(symbols, FromUtf8(brimt::QuotedSymbols(entry)), QTextCharFormat());
    table->cellAt(row, 2).firstCursorPosition().insertText(FromUtf8(entry.school));
    QTextCursor example = table->cellAt(row, 3).firstCursorPosition();
    InsertWithSymbols(example, FromUtf8(entry.example), QTextCharFormat());
    ++row;
  }
  cursor.movePosition(QTextCursor::End);
}

// "Galt:" or "Rett:" and an example in the field's font, the place (if any) marked.
void AddExample(QTextCursor& cursor, const QString& label, brimt::TextView example,
                std::optional<brimt::Place> place) {
  cursor.insertBlock(Paragraph(2));
  QTextCharFormat labelFormat;
  labelFormat.setFontWeight(QFont::DemiBold);
  cursor.insertText(label + QStringLiteral("\u00A0\u00A0"), labelFormat);
  QTextCharFormat text;
  text.setFont(brimt::app::FieldFont());
  const QString all = brimt::app::ToQString(example);
  if (!place || place->end > static_cast<std::size_t>(all.size())) {
    cursor.insertText(all, text);
    return;
  }
  const auto begin = static_cast<qsizetype>(place->begin);
  const auto end = static_cast<qsizetype>(place->end);
  cursor.insertText(all.first(begin), text);
  cursor.insertText(all.sliced(begin, end - begin), PlaceMark(text));
  cursor.insertText(all.sliced(end), text);
}

// The whole rule book, each notice's block carrying its anchor as the page's section does.
void FillRules(QTextDocument& document) {
  QTextCursor cursor(&document);
  InsertWithSymbols(cursor, FromUtf8(brimt::RulesIntroduction()), QTextCharFormat());
  AddGlossary(cursor);
  int stage = 0;
  for (const brimt::Explanation& e : brimt::Explanations()) {
    const int its = brimt::NoticeStage(e.notice);
    if (its != stage) {
      stage = its;
      cursor.insertBlock(Paragraph(16));
      QFont headingFont = document.defaultFont();
      headingFont.setPixelSize(headingFont.pixelSize() + 3);
      headingFont.setBold(true);
      QTextCharFormat heading;
      heading.setFont(headingFont);
      cursor.insertText(QStringLiteral("Regel %1: %2").arg(stage).arg(RuleOfStage(stage)), heading);
    }
    cursor.insertBlock(Paragraph(8));
    QTextCharFormat notice;
    notice.setFontWeight(QFont::Bold);
    notice.setAnchor(true);
    notice.setAnchorNames({brimt::app::ToQString(e.anchor)});
    // The notice as the program writes it, its quoted symbols set as symbols.
    InsertWithSymbols(cursor, brimt::app::ToQString(brimt::NoticeText(e.notice)), notice);
    cursor.insertBlock(Paragraph(2), QTextCharFormat());
    InsertWithSymbols(cursor, FromUtf8(e.text), QTextCharFormat());
    if (!e.wrong.empty()) AddExample(cursor, QStringLiteral("Galt:"), e.wrong, e.place);
    if (!e.right.empty()) AddExample(cursor, QStringLiteral("Rett:"), e.right, std::nullopt);
  }
}

}  // namespace

// A dialog to the window manager: transient for the main window, in front of it and
// without a taskbar entry of its own; the main window stays usable beside it.
TForm3::TForm3(QWidget* owner) : QWidget(owner, Qt::Dialog) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("Skrivereglane"));
  brimt::app::ApplyFormLook(*this);
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(620, 520);

  Browser1 = new QTextBrowser(this);
  Browser1->setObjectName(QStringLiteral("Browser1"));
  Browser1->setAccessibleName(windowTitle());
  Browser1->setOpenLinks(false);
  // Longer reading than the form's captions: a size for paragraphs.
  QFont reading = font();
  reading.setPixelSize(13);
  Browser1->document()->setDefaultFont(reading);
  Browser1->document()->setDocumentMargin(12);
  FillRules(*Browser1->document());

  Button1 = new QPushButton(QStringLiteral("Lukk"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setFixedSize(75, 25);
  connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(Browser1);
  layout->addLayout(buttons);
  setFocusProxy(Browser1);
}

void TForm3::ShowRule(std::optional<brimt::Notice> notice) {
  if (!notice || *notice == brimt::Notice::Correct) {
    Browser1->verticalScrollBar()->setValue(0);
    return;
  }
  Browser1->scrollToAnchor(brimt::app::ToQString(brimt::ExplanationOf(*notice).anchor));
}

void TForm3::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    Button1->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TForm3::Button1Click() { close(); }
