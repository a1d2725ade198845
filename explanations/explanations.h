// Every rule notice explained for a pupil: the rule in plain words, an equation that gets
// the notice and the same equation put right. Words for people, not rule logic: the check
// run never reads this table.
//
// The words are UTF-8 (std::string_view), as every front end writes them out, and so take
// half the room of 16-bit texts in the browser's module; the examples are texts for the
// check run.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "finding.h"
#include "notices.h"
#include "text.h"

namespace brimt {

struct Explanation {
  Notice notice;
  TextView anchor;             // the id of the notice's section on the rules page
  std::string_view text;       // the rule for a pupil, in a few short sentences
  TextView wrong;              // a field that gets exactly this notice; empty if no field can
  std::optional<Place> place;  // where the check run marks `wrong`; none if the rule has none
  TextView right;              // `wrong` put right with the smallest change
};

// One word of the program's own, or one symbol a pupil types, beside the word a pupil
// knows from school. Texts quote symbols and formulas in backticks, as the notices do.
struct GlossaryEntry {
  std::string_view word;     // the program's word; several forms are separated by ", "
  TextView symbols;          // the characters it names, each typed as it stands; or none
  std::string_view school;   // what school calls it
  std::string_view example;  // a short example in use
};

// The words a pupil meets in the notices and the explanations, and every symbol a pupil can
// type; shown before the rules in every front end.
std::span<const GlossaryEntry> Glossary() noexcept;

// The symbols of an entry as the texts quote them, in UTF-8: each in backticks, the digits
// as a range ("`0` til `9`"); empty for an entry that names none, or only the space.
std::string QuotedSymbols(const GlossaryEntry& entry);

// What stands above the rules wherever they are listed for a pupil.
std::string_view RulesIntroduction() noexcept;

// The tooltip and accessible name of the keypad key that writes `symbol`, in UTF-8:
// "/ Opphøgjing (potens)", "Sifferet 3"; empty for a character that has no key.
std::string KeyName(char16_t symbol);

// One row per rule notice, in the order of the notices (and so of the stages).
std::span<const Explanation> Explanations() noexcept;

// The row of a notice; throws std::invalid_argument for Notice::Correct, which has none.
const Explanation& ExplanationOf(Notice notice);

}  // namespace brimt
