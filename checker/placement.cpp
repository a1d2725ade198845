#include "placement.h"

#include <optional>

#include "scan.h"

namespace brimt {

namespace {

// The four passes, in their order. For each: the centre, the parenthesis that its left
// test looks for at i-1 and its notice, and the same for the right test at i+1.
struct Pass {
  char16_t foundOnLeft;
  Notice leftNotice;
  char16_t foundOnRight;
  Notice rightNotice;
};

constexpr Pass kNumberPass{u')', Notice::OpeningLeftOfNumber, u'(', Notice::ClosingRightOfNumber};
constexpr Pass kOperationPass{u'(', Notice::ClosingLeftOfOperation, u')',
                              Notice::OpeningRightOfOperation};
constexpr Pass kOpeningPass{u')', Notice::OpeningLeftOfOpening, u')',
                            Notice::OpeningRightOfOpening};
constexpr Pass kClosingPass{u'(', Notice::ClosingLeftOfClosing, u'(',
                            Notice::ClosingRightOfClosing};

}  // namespace

template <typename Offset>
BasicFinding<Offset> ParenthesisPlacement(TextView t) {
  // The passes are made together in one walk: each keeps its first finding, and the
  // earliest pass with a finding decides, as if each pass had run to its end before the
  // next began. A finding of the first pass can be beaten by nothing and ends the walk.
  // Each finding's place is the parenthesis and the centre beside it: two characters from
  // foundAt.
  std::optional<Notice> found[4];
  std::size_t foundAt[4] = {};
  const auto test = [&t, &found, &foundAt](std::size_t i, int pass, const Pass& rule) {
    if (found[pass]) return;
    if (t[i - 1] == rule.foundOnLeft) {
      found[pass] = rule.leftNotice;
      foundAt[pass] = i - 1;
    } else if (t[i + 1] == rule.foundOnRight) {
      found[pass] = rule.rightNotice;
      foundAt[pass] = i;
    }
  };
  const auto finding = [&found, &foundAt](int pass) {
    return BasicFinding<Offset>{*found[pass], {foundAt[pass], foundAt[pass] + 2}};
  };
  // The first and the last character are never a centre. Only a centre with its
  // parenthesis beside it can give a finding, so the walk goes from one such to the next.
  if (t.size() < 3) return {};
  const std::size_t to = t.size() - 1;
  const auto candidate = [](auto u) {
    using scan::Is;
    const auto before = u(-1);
    const auto c = u(0);
    const auto after = u(1);
    return (scan::NumberChar(c) & (Is(before, u')') | Is(after, u'('))) |
           (scan::HighOperation(c) & (Is(before, u'(') | Is(after, u')'))) |
           (Is(c, u'(') & (Is(before, u')') | Is(after, u')'))) |
           (Is(c, u')') & (Is(before, u'(') | Is(after, u'(')));
  };
  // Each centre tests the pass of its kind; the walk ends at a finding of the first pass.
  scan::ForEachHit(t, 1, to, candidate, [&](std::size_t i) {
    const char16_t c = t[i];
    if (NumberChars.contains(c)) {
      test(i, 0, kNumberPass);
      return found[0].has_value();
    }
    if (HighOperationChars.contains(c)) {
      test(i, 1, kOperationPass);
    } else if (c == u'(') {
      test(i, 2, kOpeningPass);
    } else if (c == u')') {
      test(i, 3, kClosingPass);
    }
    return false;
  });
  for (int pass = 0; pass < 4; ++pass) {
    if (found[pass]) return finding(pass);
  }
  return {};
}

template Finding ParenthesisPlacement<std::uint32_t>(TextView);
template WideFinding ParenthesisPlacement<std::uint64_t>(TextView);

}  // namespace brimt
