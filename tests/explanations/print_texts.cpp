// Prints every text that a pupil reads beside a notice, one a line, for the spelling
// test: each explanation, each stage's rule in a few words, the glossary and the words
// above the rules.
#include <iostream>

#include "check_run.h"
#include "explanations.h"
#include "utf8.h"

int main() {
  using brimt::cli::ToUtf8;
  for (const brimt::Explanation& row : brimt::Explanations()) std::cout << row.text << '\n';
  for (const brimt::Stage& stage : brimt::Stages()) std::cout << ToUtf8(stage.rule) << '\n';
  for (const brimt::GlossaryEntry& entry : brimt::Glossary()) {
    std::cout << entry.word << '\n' << entry.school << '\n' << entry.example << '\n';
  }
  std::cout << brimt::RulesIntroduction() << '\n';
}
