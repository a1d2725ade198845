// How brimt-check --explain tells why a rule holds: the rule in plain words, and an
// equation that breaks it with its place marked beside the same equation put right.
#pragma once

#include <string>
#include <string_view>

#include "notices.h"

namespace brimt::cli {

// The lines that follow a rule notice: its explanation wrapped to fit a terminal, then
// "Galt:" with the wrong example and a line of "^" under its place, then "Rett:" with the
// corrected one (no example lines for the notice that no equation gets). Every line
// begins with `indent`. Empty for Notice::Correct, which breaks no rule.
std::string ExplanationLines(Notice notice, std::string_view indent);

// The words above the rule book: the introduction, then the glossary, one entry a line
// (wrapped, the rest of an entry indented further), then an empty line.
std::string GlossaryLines();

}  // namespace brimt::cli
