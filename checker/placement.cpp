#include "placement.h"

#include <array>

namespace brimt {

namespace {

struct Pass {
  bool (*isCentre)(char16_t);
  char16_t foundOnLeft;  // the parenthesis that the left test looks for at i-1
  Notice leftNotice;
  char16_t foundOnRight;  // the parenthesis that the right test looks for at i+1
  Notice rightNotice;
};

// In the order of the passes: all of one pass comes before the next, so a text that
// breaks several of these rules is judged by pass first and position second.
constexpr std::array kPasses = {
    Pass{[](char16_t c) { return NumberChars.contains(c); },  //
         u')', Notice::OpeningLeftOfNumber, u'(', Notice::ClosingRightOfNumber},
    Pass{[](char16_t c) { return HighOperationChars.contains(c); },  //
         u'(', Notice::ClosingLeftOfOperation, u')', Notice::OpeningRightOfOperation},
    Pass{[](char16_t c) { return c == u'('; },  //
         u')', Notice::OpeningLeftOfOpening, u')', Notice::OpeningRightOfOpening},
    Pass{[](char16_t c) { return c == u')'; },  //
         u'(', Notice::ClosingLeftOfClosing, u'(', Notice::ClosingRightOfClosing},
};

}  // namespace

std::optional<Notice> ParenthesisPlacement(TextView t) {
  for (const Pass& pass : kPasses) {
    // The first and the last character are never a centre.
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
      if (!pass.isCentre(t[i])) continue;
      if (t[i - 1] == pass.foundOnLeft) return pass.leftNotice;
      if (t[i + 1] == pass.foundOnRight) return pass.rightNotice;
    }
  }
  return std::nullopt;
}

}  // namespace brimt
