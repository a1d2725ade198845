// Seeded text generators for the differential tests, native and in the browser, and for
// the benchmarks. Every text is a pure function of its seed (and size): the same seed
// gives the same text with any standard library, so a failing case can be replayed from
// the seed alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text.h"

namespace brimt::testing {

// mt19937_64's output is fixed by the standard; the standard distributions are not, so
// the draws below are made here.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t Below(std::uint64_t n);                       // uniform in [0, n), n > 0
  std::uint64_t Between(std::uint64_t lo, std::uint64_t hi);  // uniform in [lo, hi]
  bool Chance(std::uint64_t numerator, std::uint64_t denominator);
  char16_t Pick(TextView choices);

 private:
  std::mt19937_64 engine_;
};

// A long text of a given length that reaches deep into the check run.
struct LongShape {
  std::string_view name;  // [a-z0-9_], fit for test and benchmark names
  int stage;              // the stage at which a check run over it ends; 0: no rule broken
  Text (*make)(std::size_t length, std::uint64_t seed);
};

// The shortest length that every long shape can be made in.
inline constexpr std::size_t kMinLongLength = 64;

// Every long shape: those that break no rule (deep nesting, flat sums, sibling groups,
// mixed parentheses, one long number), rows of operations that break stage 7 at the
// end, and for each stage with a notice a text that breaks it near its end. A shape
// makes exactly `length` characters for any length of at least kMinLongLength.
std::span<const LongShape> LongShapes() noexcept;
const LongShape* FindLongShape(std::string_view name) noexcept;

// An equation of 10 to 60 characters as a pupil might type it: about half of them break
// no rule, the rest break one of the rules, mostly in the ways pupils do.
Text TypicalEquation(Rng& rng);
std::vector<Text> TypicalEquations(std::size_t count, std::uint64_t seed);

// A short text for comparing check runs, at most maxLength characters, mostly 3 or
// more (a slip or a small maxLength can leave fewer, down to none): plausible
// equations, mutated ones, and the awkward forms the rules have to cope with (")" before
// "(" on a side, empty halves, depths of 0 and below in the bracket map, length 3,
// characters outside the permitted set).
Text RandomText(Rng& rng, std::size_t maxLength);

// part, times over.
Text Repeat(TextView part, std::size_t times);

// A text of length characters, each drawn from some with a chance of one in oneIn, else
// from rest: crowded with the characters of some where oneIn is small, sparse where large.
Text Sprinkled(Rng& rng, std::size_t length, std::uint64_t oneIn, TextView some, TextView rest);

}  // namespace brimt::testing
