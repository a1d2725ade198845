// What a stage finds when a text breaks its rule: the notice, and the place that breaks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "notices.h"

namespace brimt {

// A stretch of a text in 16-bit units counted from 0; end is one past its last unit.
struct Place {
  std::size_t begin;
  std::size_t end;

  // The place moved right by offset units: from a part of a text to the whole.
  constexpr Place ShiftedBy(std::size_t offset) const { return {begin + offset, end + offset}; }
  friend bool operator==(const Place&, const Place&) = default;
};

// The one unit at index i.
constexpr Place UnitAt(std::size_t i) { return {i, i + 1}; }

// A stage's answer, small enough to come back in registers: Notice::Correct when the text
// keeps the stage's rule, else the notice and, unless end is 0, the place. Every place
// holds at least one unit, so end 0 cannot be one. Offset is the type of the place's
// offsets: 32 bits for every text up to kMaxNarrowLength units, 64 bits beyond.
//
// The place comes first: with 32-bit offsets it then fills one register, which the run
// stores and reads as one (a read of an 8-byte place made of two stores would wait for
// both at every stage).
template <typename Offset>
struct BasicFinding {
  Offset begin = 0;
  Offset end = 0;
  Notice notice = Notice::Correct;

  constexpr BasicFinding() = default;
  // A notice alone is a finding without a place, so a stage may return just its notice.
  constexpr BasicFinding(Notice n) : notice(n) {}  // NOLINT(google-explicit-constructor)
  constexpr BasicFinding(Notice n, Place p)
      : begin(static_cast<Offset>(p.begin)), end(static_cast<Offset>(p.end)), notice(n) {}

  constexpr explicit operator bool() const { return notice != Notice::Correct; }
  constexpr bool placed() const { return end != 0; }
  constexpr Place place() const {
    return {static_cast<std::size_t>(begin), static_cast<std::size_t>(end)};
  }
  friend bool operator==(const BasicFinding&, const BasicFinding&) = default;
};

using Finding = BasicFinding<std::uint32_t>;
using WideFinding = BasicFinding<std::uint64_t>;
static_assert(sizeof(Finding) <= 16, "a stage's finding comes back in two registers");

// The longest text whose places fit in 32 bits: every offset, end included, is at most
// this. CheckRun judges longer texts with 64-bit places, by the same stages.
inline constexpr std::size_t kMaxNarrowLength = std::numeric_limits<std::uint32_t>::max();

// Only where a text can be longer than that (a 64-bit address space) do the stages need
// their 64-bit form; a 32-bit build, such as the browser's, leaves it out.
inline constexpr bool kWideTexts = std::numeric_limits<std::size_t>::max() > kMaxNarrowLength;

}  // namespace brimt
