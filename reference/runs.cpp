#include "runs.h"

#include <array>
#include <cstdint>

#include "decimal.h"

namespace brimt::reference {

namespace {

// Visits each maximal run of alphabet characters as a view into the text.
template <typename InAlphabet, typename OnRun>
void ForEachRun(TextView text, InAlphabet inAlphabet, OnRun onRun) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && inAlphabet(text[i])) ++i;
    if (i > start) onRun(text.substr(start, i - start));
    ++i;  // the character outside the alphabet that ended the run belongs to none
  }
}

// Membership in an alphabet given as text: a table for the low characters, a search
// of the text only for the rare character above U+00FF.
class Membership {
 public:
  explicit Membership(TextView alphabet) : alphabet_(alphabet) {
    for (char16_t c : alphabet) {
      if (c < low_.size()) low_[c] = true;
    }
  }
  bool operator()(char16_t c) const noexcept {
    return c < low_.size() ? low_[c] : alphabet_.find(c) != TextView::npos;
  }

 private:
  TextView alphabet_;
  std::array<bool, 0x100> low_{};
};

}  // namespace

Text ReverseText(TextView text) { return Text(text.rbegin(), text.rend()); }

Text SplitRuns(TextView alphabet, TextView text) {
  Text list;
  ForEachRun(text, Membership(alphabet), [&list](TextView run) {
    list += run;
    list += u'#';
  });
  return list;
}

Text CountRuns(TextView alphabet, TextView text) {
  std::int64_t count = 0;
  ForEachRun(text, Membership(alphabet), [&count](TextView) { ++count; });
  return ToDecimal(count);
}

}  // namespace brimt::reference
