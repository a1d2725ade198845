/*
 * Counts the maximal runs of an alphabet's members in a text: with digits as the alphabet,
 * "12+(3)" gives 2.
 */
#include "text.h"

namespace brimt {

std::size_t RunCount(const CharClass& alphabet, TextView text) noexcept {
  std::size_t count = 0;
  bool inRun = false;
  for (char16_t c : text) {
    const bool member = alphabet.contains(c);
    if (member && !inRun) ++count;
    inRun = member;
  }
  return count;
}

}  // namespace brimt
