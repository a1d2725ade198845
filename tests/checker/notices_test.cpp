// Every notice with its stage and its text, character for character: a text moved to
// another notice, or a notice moved to another stage, fails here.
#include <gtest/gtest.h>

#include "check_run.h"
#include "text_printing.h"

namespace brimt::testing {
namespace {

using enum Notice;

// One row per notice: the notice, the stage that must report it, a field that CheckRun should
// answer with it, and the exact text it must carry.
struct NoticeCase {
  Notice notice;
  int stage;
  // A null field still has its text and stage checked; only the run through CheckRun is skipped.
  const char16_t* field;  // a field that gets this notice; none for one no field can reach
  // Compared unit for unit, so the accents, the middle dot and the backquotes must match exactly.
  TextView text;
};

// Written out again on purpose, apart from the table that the program reads.
constexpr NoticeCase kNoticeCases[] = {
    {OneEqualsSign, 1, u"", u"Brimtet skal ha eitt likheitsteikn."},
    {OneX, 2, u"3=4", u"Brimtet skal ha éi nufe som x."},
    {KnownTerm, 3, u"x=", u"Brimtet skal minst ha eitt innfallig kest."},
    {PermittedCharacters, 4, u"x=3\t", u"Bruk kun teikna; x0123456789.+-·:/\\=()."},
    {ParenthesesInWhole, 5, u"x=(3", u"Det skal vere like mange `(` som `)` i brimtet."},
    {ParenthesesOnEachSide, 6, u"(x=)3",
     u"Det skal vere like mange `(` som `)` i kvart halvbrimt."},
    {OperationStandsAlone, 7, u"3+\u00B74=x",
     u"Kvar gjerning skal stå for seg sjølv, men kan ha eit ejomteikn på høgresida."},
    {NoPointFirstInNumber, 8, u"x=.", u"Stikket skal ikkje stå fyrst i tal."},
    {NoPointLastInNumber, 8, u"x=5.", u"Stikket skal ikkje stå sist i tal."},
    {OnePointInNumber, 8, u"x=1.2.3", u"Det skal kun vere eitt stikk i tal."},
    {HalfFirstCharacter, 10, u"x=\u00B73",
     u"Ejom, tal eller byrjingsparentes skal stå fyrst i halvbrimt."},
    {HalfLastCharacter, 10, u"x)(=3", u"Tal eller endingsparentes skal stå sist i halvbrimt."},
    {OneSignBetweenOpeningParentheses, 11, u"x=(+-(5))",
     u"Kun eitt ejom mellom byrjingsparentesar."},
    {OneSignBeforeFirstTerm, 12, u"-+5=x", u"Kun eitt ejom framfor fyrste kest i lag."},
    {OpeningBeforeClosing, 13, u"x=2+)5(+3", u"Alltid skal `(` stå før `)` i halvbrimt."},
    {OpeningLeftOfNumber, 14, u"(2+1)3=x", u"Alltid `(` dersom parentes står til venstre for tal."},
    {ClosingRightOfNumber, 14, u"x=3(2+1)", u"Alltid `)` dersom parentes står til høgre for tal."},
    {ClosingLeftOfOperation, 14, u"x=(\u00B73)",
     u"Alltid `)` dersom parentes står til venstre for gjerning."},
    {OpeningRightOfOperation, 14, u"x=(3\u00B7)",
     u"Alltid `(` dersom parentes står til høgre for gjerning."},
    {OpeningLeftOfOpening, 14, u"x=(5)(3)",
     u"Alltid `(` dersom parentes står til venstre for `(`."},
    {OpeningRightOfOpening, 14, u"x=()+3", u"Alltid `(` dersom parentes står til høgre for `(`."},
    {ClosingLeftOfClosing, 14, u"()=x+1", u"Alltid `)` dersom parentes står til venstre for `)`."},
    {ClosingRightOfClosing, 14, nullptr, u"Alltid `)` dersom parentes står til høgre for `)`."},
    {NoParenthesesAroundNumber, 15, u"x=(5)", u"Det skal ikkje vere parentes kring tal."},
    {NoXInsideNumber, 15, u"3.x=4", u"Virkarar kan ikkje brukast som enkelttal i tal."},
    {NoParenthesesAroundOneTermHalf, 15, u"x=(+5)",
     u"Det skal ikkje vere parentes kring halvbrimt med kun eitt kest."},
    {NoDoubleParentheses, 16, u"((1+2))=x", u"Brimtet kan ikkje innehalde tvifalde parentesar."},
    {AdditionNotMixed, 18, u"2\u00B7x+1=5",
     u"Tilleggjing ogell fråtrekkjing kan ikkje stå saman med andre gjerningar enn seg sjølv "
     u"innbyrdes det same laget."},
    {MultiplicationNotMixed, 18, u"x\u00B72:3=1",
     u"Gonging kan ikkje stå saman med andre gjerningar enn seg sjølv innbyrdes det same laget."},
    {DivisionNotMixed, 18, u"x:2/3=1",
     u"Deling kan ikkje stå saman med andre gjerningar innbyrdes det same laget."},
    {RaisingNotMixed, 18, u"x/2\\3=1",
     u"Opphøgjing kan ikkje stå saman med andre gjerningar innbyrdes det same laget."},
    {Correct, 0, u"  x = 3  ", u"Brimtet er rett."},
};

// Each row is checked three ways: the program's own text for the notice, the program's stage for
// it, and, where a field is given, a whole run that must end at that stage with that text.
TEST(Notices, EachTextBelongsToItsNoticeAndStage) {
  // Ties the table's length to the number of notices at compile time, so adding a notice without a
  // row here, or a row without a notice, stops the build.
  static_assert(std::size(kNoticeCases) == kNoticeCount);
  for (const NoticeCase& c : kNoticeCases) {
    // Every failure in this pass is labelled with the expected text, so a failing row can be told
    // apart from the others.
    SCOPED_TRACE(Escaped(c.text));
    // Both sides are escaped the same way, so a failure message prints the two texts in one
    // readable form.
    EXPECT_EQ(Escaped(NoticeText(c.notice)), Escaped(c.text));
    EXPECT_EQ(NoticeStage(c.notice), c.stage);
    // The run is skipped for the notice with no reachable field, so the loop moves on to the next
    // row.
    if (c.field == nullptr) continue;
    const Verdict verdict = CheckRun(c.field);
    EXPECT_EQ(verdict.stage, c.stage) << Escaped(c.field);
    // Checking the text as well as the stage matters because stages 8, 14 and 18 each have several
    // notices; a field that reached the right stage but the wrong notice fails here.
    EXPECT_EQ(Escaped(verdict.text()), Escaped(c.text)) << Escaped(c.field);
  }
}

}  // namespace
}  // namespace brimt::testing
