/*
 * Holds each notice's Nynorsk text and stage in one constant table whose rows stand at their
 * notice's place in the enum, so a lookup is a single array read by index. NoticeText and
 * NoticeStage return one column of the row; AllNotices copies the notice column in table order. A
 * compile-time check keeps rows and enum in step: a notice added to the enum without its row at
 * the same place stops the build.
 */
#include "notices.h"

#include <array>

namespace brimt {

namespace {

struct NoticeRow {
  // Lookups go by index, not by this field; it lets InEnumOrder check each row's place, and
  // AllNotices reads it.
  Notice notice;
  // Several notices share a stage, such as the three decimal point notices of stage 8, so a stage
  // does not identify a notice.
  int stage;  // the stage that shows it; 0 for the success notice
  TextView text;
};

// One row per notice, in the enum's order. The grave accents belong to the texts.
constexpr std::array<NoticeRow, kNoticeCount> kNotices = {{
    {Notice::OneEqualsSign, 1, u"Brimtet skal ha eitt likheitsteikn."},
    {Notice::OneX, 2, u"Brimtet skal ha éi nufe som x."},
    {Notice::KnownTerm, 3, u"Brimtet skal minst ha eitt innfallig kest."},
    {Notice::PermittedCharacters, 4, u"Bruk kun teikna; x0123456789.+-·:/\\=()."},
    {Notice::ParenthesesInWhole, 5, u"Det skal vere like mange `(` som `)` i brimtet."},
    {Notice::ParenthesesOnEachSide, 6, u"Det skal vere like mange `(` som `)` i kvart halvbrimt."},
    {Notice::OperationStandsAlone, 7,
     u"Kvar gjerning skal stå for seg sjølv, men kan ha eit ejomteikn på høgresida."},
    {Notice::NoPointFirstInNumber, 8, u"Stikket skal ikkje stå fyrst i tal."},
    {Notice::NoPointLastInNumber, 8, u"Stikket skal ikkje stå sist i tal."},
    {Notice::OnePointInNumber, 8, u"Det skal kun vere eitt stikk i tal."},
    {Notice::HalfFirstCharacter, 10,
     u"Ejom, tal eller byrjingsparentes skal stå fyrst i halvbrimt."},
    {Notice::HalfLastCharacter, 10, u"Tal eller endingsparentes skal stå sist i halvbrimt."},
    {Notice::OneSignBetweenOpeningParentheses, 11, u"Kun eitt ejom mellom byrjingsparentesar."},
    {Notice::OneSignBeforeFirstTerm, 12, u"Kun eitt ejom framfor fyrste kest i lag."},
    {Notice::OpeningBeforeClosing, 13, u"Alltid skal `(` stå før `)` i halvbrimt."},
    {Notice::OpeningLeftOfNumber, 14, u"Alltid `(` dersom parentes står til venstre for tal."},
    {Notice::ClosingRightOfNumber, 14, u"Alltid `)` dersom parentes står til høgre for tal."},
    {Notice::ClosingLeftOfOperation, 14,
     u"Alltid `)` dersom parentes står til venstre for gjerning."},
    {Notice::OpeningRightOfOperation, 14,
     u"Alltid `(` dersom parentes står til høgre for gjerning."},
    {Notice::OpeningLeftOfOpening, 14, u"Alltid `(` dersom parentes står til venstre for `(`."},
    {Notice::OpeningRightOfOpening, 14, u"Alltid `(` dersom parentes står til høgre for `(`."},
    {Notice::ClosingLeftOfClosing, 14, u"Alltid `)` dersom parentes står til venstre for `)`."},
    {Notice::ClosingRightOfClosing, 14, u"Alltid `)` dersom parentes står til høgre for `)`."},
    {Notice::NoParenthesesAroundNumber, 15, u"Det skal ikkje vere parentes kring tal."},
    {Notice::NoXInsideNumber, 15, u"Virkarar kan ikkje brukast som enkelttal i tal."},
    {Notice::NoParenthesesAroundOneTermHalf, 15,
     u"Det skal ikkje vere parentes kring halvbrimt med kun eitt kest."},
    {Notice::NoDoubleParentheses, 16, u"Brimtet kan ikkje innehalde tvifalde parentesar."},
    {Notice::AdditionNotMixed, 18,
     u"Tilleggjing ogell fråtrekkjing kan ikkje stå saman med andre gjerningar enn seg sjølv "
     u"innbyrdes det same laget."},
    {Notice::MultiplicationNotMixed, 18,
     u"Gonging kan ikkje stå saman med andre gjerningar enn seg sjølv innbyrdes det same laget."},
    {Notice::DivisionNotMixed, 18,
     u"Deling kan ikkje stå saman med andre gjerningar innbyrdes det same laget."},
    {Notice::RaisingNotMixed, 18,
     u"Opphøgjing kan ikkje stå saman med andre gjerningar innbyrdes det same laget."},
    {Notice::Correct, 0, u"Brimtet er rett."},
}};

// True only if row i names the enum value i for every i. A row left out of the initializer list is
// value-initialized to OneEqualsSign, which fails at any index above 0.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kNotices.size(); ++i) {
    if (kNotices[i].notice != static_cast<Notice>(i)) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "each notice's row stands at the notice's place in the enum");

// The notice must be a named enumerator; its value is the index. For example, Notice::Correct is
// 31, the last of kNoticeCount = 32 rows.
constexpr const NoticeRow& Row(Notice notice) { return kNotices[static_cast<std::size_t>(notice)]; }

}  // namespace

TextView NoticeText(Notice notice) noexcept { return Row(notice).text; }

// Gives 0 for Notice::Correct, and 1 to 18 for the others.
int NoticeStage(Notice notice) noexcept { return Row(notice).stage; }

// Because of the static_assert, this yields the enum's values 0 to kNoticeCount - 1 in order.
std::array<Notice, kNoticeCount> AllNotices() noexcept {
  std::array<Notice, kNoticeCount> all{};
  for (std::size_t i = 0; i < kNoticeCount; ++i) all[i] = kNotices[i].notice;
  return all;
}

}  // namespace brimt
