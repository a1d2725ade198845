// What a stage finds when a text breaks its rule: the notice, and the place that breaks it.
#pragma once

#include <cstddef>
#include <optional>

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

struct Finding {
  Notice notice;
  std::optional<Place> place;  // none where the rule has no place, as for a missing "="

  // A notice alone is a finding without a place, so a stage may return just its notice.
  constexpr Finding(Notice n) : notice(n) {}  // NOLINT(google-explicit-constructor)
  constexpr Finding(Notice n, Place p) : notice(n), place(p) {}
  friend bool operator==(const Finding&, const Finding&) = default;
};

}  // namespace brimt
