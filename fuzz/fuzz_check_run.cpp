// The check run over any 16-bit text: one verdict, from a stage that can give it, the
// same every time, and blind to spaces.
#include <cstddef>
#include <cstdint>

#include "check_run.h"
#include "fuzz_input.h"
#include "notices.h"

namespace {

using brimt::Notice;

int StageOf(Notice notice) {
  switch (notice) {
    case Notice::OneEqualsSign:
      return 1;
    case Notice::OneX:
      return 2;
    case Notice::KnownTerm:
      return 3;
    case Notice::PermittedCharacters:
      return 4;
    case Notice::ParenthesesInWhole:
      return 5;
    case Notice::ParenthesesOnEachSide:
      return 6;
    case Notice::OperationStandsAlone:
      return 7;
    case Notice::PointFirstInNumber:
    case Notice::PointLastInNumber:
    case Notice::OnePointInNumber:
      return 8;
    case Notice::HalfFirstCharacter:
    case Notice::HalfLastCharacter:
      return 10;
    case Notice::OneSignBetweenOpeningParentheses:
      return 11;
    case Notice::OneSignBeforeFirstTerm:
      return 12;
    case Notice::OpeningBeforeClosing:
      return 13;
    case Notice::OpeningLeftOfNumber:
    case Notice::ClosingRightOfNumber:
    case Notice::ClosingLeftOfOperation:
    case Notice::OpeningRightOfOperation:
    case Notice::OpeningLeftOfOpening:
    case Notice::OpeningRightOfOpening:
    case Notice::ClosingLeftOfClosing:
    case Notice::ClosingRightOfClosing:
      return 14;
    case Notice::ParenthesesAroundNumber:
    case Notice::XInsideNumber:
    case Notice::ParenthesesAroundOneTermHalf:
      return 15;
    case Notice::DoubleParentheses:
      return 16;
    case Notice::AdditionMixed:
    case Notice::MultiplicationMixed:
    case Notice::DivisionMixed:
    case Notice::RaisingMixed:
      return 18;
    case Notice::Correct:
      return 0;
  }
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using brimt::fuzz::Require;
  const brimt::Text field = brimt::fuzz::TextFromBytes(data, size);
  const brimt::Verdict verdict = brimt::CheckRun(field);

  Require(verdict.stage >= 0 && verdict.stage <= 18 && verdict.stage != 9 && verdict.stage != 17);
  Require(StageOf(verdict.notice) == verdict.stage);
  Require(!verdict.text().empty());
  Require(brimt::CheckRun(field) == verdict);
  Require(brimt::CheckRun(brimt::WorkingText(field)) == verdict);

  // One space where the input puts it, then a space around every character.
  brimt::Text spaced = field;
  spaced.insert(size == 0 ? 0 : data[0] % (field.size() + 1), 1, u' ');
  Require(brimt::CheckRun(spaced) == verdict);
  brimt::Text airy(1, u' ');
  for (const char16_t c : field) {
    airy += c;
    airy += u' ';
  }
  Require(brimt::CheckRun(airy) == verdict);
  return 0;
}
