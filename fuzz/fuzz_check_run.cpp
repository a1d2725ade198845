// The check run over any 16-bit text: one verdict, from a stage that can give it, the
// same every time, and blind to spaces; its place inside the field, on whole characters,
// covering the same characters wherever spaces stand.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "check_run.h"
#include "fuzz_input.h"
#include "notices.h"

namespace {

using brimt::Notice;

// The place lies inside the field, covers something, begins and ends on a whole character
// that is no space; exactly the rules that have no place, or none here, lack one.
void RequireSoundPlace(const brimt::Text& field, const brimt::Verdict& verdict) {
  using brimt::fuzz::Require;
  const auto count = [&field](char16_t c) { return std::count(field.begin(), field.end(), c); };
  bool placeless = verdict.notice == Notice::KnownTerm || verdict.notice == Notice::Correct;
  if (verdict.notice == Notice::OneEqualsSign) placeless = count(u'=') < 2;
  if (verdict.notice == Notice::OneX) placeless = count(u'x') < 2;
  Require(verdict.place.has_value() != placeless);
  if (!verdict.place) return;
  const auto [begin, end] = *verdict.place;
  Require(begin < end && end <= field.size());
  Require(field[begin] != u' ' && field[end - 1] != u' ');
  Require(!(begin > 0 && brimt::IsLowSurrogate(field[begin]) &&
            brimt::IsHighSurrogate(field[begin - 1])));
  Require(!(end < field.size() && brimt::IsHighSurrogate(field[end - 1]) &&
            brimt::IsLowSurrogate(field[end])));
}

// What the place covers, spaces left out: the same whatever spaces the field holds. A space
// between two surrogates makes them no pair, so the place cannot widen over both there.
brimt::Text Marked(const brimt::Text& field, const brimt::Verdict& verdict) {
  if (std::any_of(field.begin(), field.end(), [](char16_t c) {
        return brimt::IsHighSurrogate(c) || brimt::IsLowSurrogate(c);
      })) {
    return u"(surrogates)";
  }
  if (!verdict.place) return u"(none)";
  const auto [begin, end] = *verdict.place;
  return brimt::WorkingText(brimt::TextView(field).substr(begin, end - begin));
}

bool SameRule(const brimt::Verdict& a, const brimt::Verdict& b) {
  return a.stage == b.stage && a.notice == b.notice;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using brimt::fuzz::Require;
  const brimt::Text field = brimt::fuzz::TextFromBytes(data, size);
  const brimt::Verdict verdict = brimt::CheckRun(field);

  Require(verdict.stage >= 0 && verdict.stage <= 18 && verdict.stage != 9 && verdict.stage != 17);
  Require(brimt::NoticeStage(verdict.notice) == verdict.stage);
  Require(!verdict.text().empty());
  RequireSoundPlace(field, verdict);
  Require(brimt::CheckRun(field) == verdict);
  const brimt::Text working = brimt::WorkingText(field);
  const brimt::Verdict unspaced = brimt::CheckRun(working);
  Require(SameRule(unspaced, verdict) && Marked(working, unspaced) == Marked(field, verdict));

  // One space where the input puts it, then a space around every character.
  brimt::Text spaced = field;
  spaced.insert(size == 0 ? 0 : data[0] % (field.size() + 1), 1, u' ');
  const brimt::Verdict spacedVerdict = brimt::CheckRun(spaced);
  RequireSoundPlace(spaced, spacedVerdict);
  Require(SameRule(spacedVerdict, verdict) &&
          Marked(spaced, spacedVerdict) == Marked(field, verdict));
  brimt::Text airy(1, u' ');
  for (const char16_t c : field) {
    airy += c;
    airy += u' ';
  }
  const brimt::Verdict airyVerdict = brimt::CheckRun(airy);
  RequireSoundPlace(airy, airyVerdict);
  Require(SameRule(airyVerdict, verdict) && Marked(airy, airyVerdict) == Marked(field, verdict));
  return 0;
}
