#include "mixing.h"

#include <vector>

namespace brimt {

namespace {

constexpr TextView kOperations = u"+-\u00B7:/\\";

constexpr std::uint8_t Bit(char16_t operation) {
  const std::size_t at = kOperations.find(operation);
  return at == TextView::npos ? 0 : static_cast<std::uint8_t>(1u << at);
}

constexpr std::uint8_t kAddOrSubtract = Bit(u'+') | Bit(u'-');
constexpr std::uint8_t kAll = kAddOrSubtract | Bit(u'\u00B7') | Bit(u':') | Bit(u'/') | Bit(u'\\');

// One open group of the wrapped half while the scan is inside it: the operations of its
// layer so far, and what the layer preparation needs to know of the characters before.
struct OpenGroup {
  std::int64_t depth;
  std::size_t opening;  // index of its "(" in the wrapped half
  OperationSet operations;
  bool seenContent = false;    // the first character after "(" loses a sign
  bool afterOperator = false;  // the last kept character is an operator, so a sign goes
};

struct Finding {
  std::int64_t depth;
  std::size_t opening;
  Notice notice;
};

// One character of a group's own layer; an inner group stands there as "#"s.
void AddToLayer(OpenGroup& group, char16_t c) {
  const bool dropped = SignChars.contains(c) && (!group.seenContent || group.afterOperator);
  group.seenContent = true;
  if (dropped) {
    group.afterOperator = false;  // a dropped sign lets the character after it stand
    return;
  }
  group.operations.add(c);
  group.afterOperator = OperatorChars.contains(c);
}

// The layers are visited deepest first and, at one depth, left to right; instead of
// visiting them in that order, one scan judges every group and keeps the finding that
// the visit would meet first.
std::optional<Notice> FirstFindingInHalf(TextView half) {
  std::vector<OpenGroup> open;
  std::optional<Finding> first;
  std::int64_t level = 0;
  const std::size_t wrappedLength = half.size() + 2;
  for (std::size_t i = 0; i < wrappedLength; ++i) {
    const char16_t c = i == 0 ? u'(' : i + 1 == wrappedLength ? u')' : half[i - 1];
    if (c == u'(') {
      if (!open.empty()) AddToLayer(open.back(), u'#');
      open.push_back({++level, i, {}});
    } else if (c == u')') {
      --level;
      if (open.empty()) continue;  // closes nothing: its depth is 0 or less, in no layer
      const OpenGroup group = open.back();
      open.pop_back();
      if (!open.empty()) AddToLayer(open.back(), u'#');
      if (group.depth < 1) continue;
      const std::optional<Notice> notice = group.operations.MixingTest();
      if (notice && (!first || group.depth > first->depth ||
                     (group.depth == first->depth && group.opening < first->opening))) {
        first = Finding{group.depth, group.opening, *notice};
      }
    } else if (!open.empty()) {
      AddToLayer(open.back(), c);
    }
  }
  if (first) return first->notice;
  return std::nullopt;
}

}  // namespace

void OperationSet::add(char16_t c) noexcept { bits_ |= Bit(c); }

bool OperationSet::has(char16_t operation) const noexcept {
  const std::uint8_t bit = Bit(operation);
  return bit != 0 && (bits_ & bit) != 0;
}

std::optional<Notice> OperationSet::MixingTest() const noexcept {
  const auto others = [this](std::uint8_t self) { return (bits_ & (kAll & ~self)) != 0; };
  if ((bits_ & kAddOrSubtract) != 0 && others(kAddOrSubtract)) return Notice::AdditionMixed;
  if (has(u'\u00B7') && others(Bit(u'\u00B7'))) return Notice::MultiplicationMixed;
  if (has(u':') && others(Bit(u':'))) return Notice::DivisionMixed;
  if (has(u'/') && others(Bit(u'/'))) return Notice::RaisingMixed;
  return std::nullopt;
}

std::optional<Notice> OperationsMixOnlyAsAllowed(const Halves& halves) {
  if (const auto notice = FirstFindingInHalf(halves.x)) return notice;
  return FirstFindingInHalf(halves.other);
}

}  // namespace brimt
