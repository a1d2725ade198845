#include "placement.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "windows.h"

namespace brimt {

using scan::After;
using scan::Before;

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
  // The parentheses are classed first, and a window with none beside a unit it judges is
  // passed over without classing its other units.
  if (t.size() < 3) return {};
  // Each centre tests the pass of its kind; the walk ends at a finding of the first pass.
  const auto visit = [&](std::size_t i) {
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
  };
  for (scan::Windows w(t, 1, t.size() - 1, 1); w.Next();) {
    const auto [opening, closing] = w.BitsOf(scan::unit::Is(u'('), scan::unit::Is(u')'));
    const std::uint64_t openingLeft = Before(opening, 1);
    const std::uint64_t closingLeft = Before(closing, 1);
    const std::uint64_t openingRight = After(opening, 1);
    const std::uint64_t closingRight = After(closing, 1);
    // (Instructions per check run at 1M, without this path and with it: flat_sum 20.5 M and
    // 18.9 M, long_number 18.4 and 16.8; 1 to 2 % more on shapes dense with parentheses.)
    if (((openingLeft | closingLeft | openingRight | closingRight) & w.Judged()) == 0) continue;
    const std::uint64_t high = w.Bits(scan::unit::HighOperation);
    // Where a ")" stands before a unit or a "(" after it, a valid text holds a delimiter:
    // those units are tested as numbers only if they are none of the delimiters, a test of
    // a few compares less than the number characters' own. visit() classes each exactly.
    const std::uint64_t delimiter = high | opening | closing | w.Bits([](auto u) {
      return scan::Sign(u(0)) | scan::Is(u(0), u'=');
    });
    std::uint64_t centres =
        ((~delimiter & (closingLeft | openingRight)) | (high & (openingLeft | closingRight)) |
         (opening & (closingLeft | closingRight)) | (closing & (openingLeft | openingRight))) &
        w.Judged();
    for (; centres != 0; centres &= centres - 1) {
      if (visit(w.IndexOf(static_cast<unsigned>(std::countr_zero(centres))))) return finding(0);
    }
  }
  for (int pass = 0; pass < 4; ++pass) {
    if (found[pass]) return finding(pass);
  }
  return {};
}

template Finding ParenthesisPlacement<std::uint32_t>(TextView);
template WideFinding ParenthesisPlacement<std::uint64_t>(TextView);

}  // namespace brimt
