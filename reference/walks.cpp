// Stage 15's number in parentheses and stage 18 over one half, walked one unit at a time:
// the same findings as the literal forms, without their text encodings.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "reference.h"

namespace brimt::reference {

std::optional<Place> NumberInParenthesesOneUnitAtATime(TextView t) {
  // A ")" that does not follow another, whose nearest delimiter before it from index 1 on
  // (else index 0) is a "(" that is not at index length-2, which ends the token scan. The
  // place: from that "(" to the ")".
  for (std::size_t k = 1; k < t.size(); ++k) {
    if (t[k] != u')' || t[k - 1] == u')') continue;
    std::size_t leading = k - 1;
    while (leading > 0 && !TokenDelimiters.contains(t[leading])) --leading;
    if (t[leading] == u'(' && (leading == 0 || leading + 3 <= t.size())) {
      return Place{leading, k + 1};
    }
  }
  return std::nullopt;
}

Finding MixingOneUnitAtATime(TextView half, std::size_t at) {
  // A stack of open groups. A unit joins the layer of the innermost open group (an inner
  // group joins it as a unit without operations), and a sign is dropped there when the
  // layer has nothing before it or it follows an operator that was kept. Each group is
  // judged as it closes; a deeper finding wins over an earlier one. A ")" with no group open
  // closes nothing; the half's end closes the innermost group still open.
  struct Group {
    std::size_t begin;  // the "(", or npos for the group that wraps the half
    std::int64_t depth;
    bool sign = false, dot = false, colon = false, slash = false, backslash = false;
    bool content = false, afterOperator = false;
  };
  const auto notice = [](const Group& g) -> std::optional<Notice> {
    if (g.sign && (g.dot || g.colon || g.slash || g.backslash)) return Notice::AdditionNotMixed;
    if (g.dot && (g.colon || g.slash || g.backslash)) return Notice::MultiplicationNotMixed;
    if (g.colon && (g.slash || g.backslash)) return Notice::DivisionNotMixed;
    if (g.slash && g.backslash) return Notice::RaisingNotMixed;
    return std::nullopt;
  };
  std::vector<Group> open{{TextView::npos, 1}};
  std::int64_t level = 1;
  Finding found;
  std::int64_t foundDepth = 0;
  const auto joinsEnclosing = [&open] {
    if (open.empty()) return;
    open.back().content = true;
    open.back().afterOperator = false;
  };
  const auto close = [&](std::size_t closing) {
    --level;
    if (open.empty()) return;
    const Group g = open.back();
    open.pop_back();
    joinsEnclosing();
    const auto n = notice(g);
    if (!n || g.depth < 1 || (found && g.depth <= foundDepth)) return;
    const Place place = g.begin == TextView::npos
                            ? Place{0, half.size()}
                            : Place{g.begin, std::min(closing + 1, half.size())};
    found = {*n, place.ShiftedBy(at)};
    foundDepth = g.depth;
  };
  for (std::size_t i = 0; i < half.size(); ++i) {
    const char16_t c = half[i];
    if (c == u'(') {
      joinsEnclosing();
      open.push_back({i, ++level});
    } else if (c == u')') {
      close(i);
    } else if (!open.empty()) {
      Group& g = open.back();
      const bool sign = SignChars.contains(c);
      const bool dropped = sign && (!g.content || g.afterOperator);
      g.sign |= sign && !dropped;
      g.dot |= c == u'\u00B7';
      g.colon |= c == u':';
      g.slash |= c == u'/';
      g.backslash |= c == u'\\';
      g.afterOperator = !dropped && OperatorChars.contains(c);
      g.content = true;
    }
  }
  close(half.size());
  return found;
}

}  // namespace brimt::reference
