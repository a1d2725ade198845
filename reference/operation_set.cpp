/*
 * Collects the distinct operation characters of one layer, each kept at most once, and names the
 * first mixing rule they break; MixingTest sees only what add let in.
 */
#include "operation_set.h"

namespace brimt::reference {

namespace {

bool HasAnyOf(const OperationSet& set, TextView operations) {
  for (const char16_t c : operations) {
    if (set.has(c)) return true;
  }
  return false;
}

}  // namespace

void OperationSet::add(char16_t c) {
  if (OperationChars.contains(c) && !has(c)) operations_ += c;
}

bool OperationSet::has(char16_t operation) const noexcept {
  return operations_.find(operation) != Text::npos;
}

std::optional<Notice> OperationSet::MixingTest() const {
  // The tests run in order, so "+" together with "·" yields AdditionNotMixed and never
  // MultiplicationNotMixed.
  if (HasAnyOf(*this, u"+-") && HasAnyOf(*this, u"\u00B7:/\\")) return Notice::AdditionNotMixed;
  if (has(u'\u00B7') && HasAnyOf(*this, u"+-:/\\")) return Notice::MultiplicationNotMixed;
  if (has(u':') && HasAnyOf(*this, u"+-\u00B7/\\")) return Notice::DivisionNotMixed;
  if (has(u'/') && HasAnyOf(*this, u"+-\u00B7:\\")) return Notice::RaisingNotMixed;
  return std::nullopt;
}

}  // namespace brimt::reference
