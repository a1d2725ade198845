// The table of explanations, the glossary and the rules' introduction for JavaScript, one
// entry at a time. The caller owns the answer block; every text in it points into the
// module's static data and stays valid.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "check_run.h"
#include "explanations.h"

namespace {

// A text as explain-api.js reads it: UTF-16 code units in the module's memory.
struct Piece {
  const char16_t* data;
  std::uint32_t length;
};

Piece PieceOf(brimt::TextView text) {
  return {text.data(), static_cast<std::uint32_t>(text.size())};
}

// Words for people, as the table keeps them: UTF-8 bytes in the module's memory.
struct Utf8Piece {
  const char* data;
  std::uint32_t length;
};

Utf8Piece PieceOf(std::string_view text) {
  return {text.data(), static_cast<std::uint32_t>(text.size())};
}

// Read by explain-api.js as 32-bit words at these offsets; new members go at the end.
struct Rule {
  std::int32_t stage;
  Piece rule;  // the stage in a few words
  Piece notice;
  Piece anchor;
  Utf8Piece explanation;
  Piece wrong;
  std::uint32_t hasPlace;  // 0 where the rule has no place
  std::uint32_t placeBegin;
  std::uint32_t placeEnd;
  Piece right;
};
static_assert(sizeof(void*) == 4 && sizeof(Rule) == 64);
static_assert(offsetof(Rule, hasPlace) == 44 && offsetof(Rule, right) == 56);

// Read by explain-api.js as 32-bit words, in this order.
struct Word {
  Utf8Piece word;
  Piece symbols;
  Utf8Piece school;
  Utf8Piece example;
};
static_assert(sizeof(Word) == 32);

brimt::TextView RuleOfStage(int stage) {
  for (const brimt::Stage& s : brimt::Stages()) {
    if (s.number == stage) return s.rule;
  }
  return {};
}

}  // namespace

extern "C" {

// Fills `out` with rule notice number `index` (stage order); false past the last one.
EMSCRIPTEN_KEEPALIVE bool brimt_rule(std::uint32_t index, Rule* out) {
  const std::span<const brimt::Explanation> all = brimt::Explanations();
  if (index >= all.size()) return false;
  const brimt::Explanation& e = all[index];
  const int stage = brimt::NoticeStage(e.notice);
  *out = {stage,
          PieceOf(RuleOfStage(stage)),
          PieceOf(brimt::NoticeText(e.notice)),
          PieceOf(e.anchor),
          PieceOf(e.text),
          PieceOf(e.wrong),
          e.place ? 1u : 0u,
          e.place ? static_cast<std::uint32_t>(e.place->begin) : 0u,
          e.place ? static_cast<std::uint32_t>(e.place->end) : 0u,
          PieceOf(e.right)};
  return true;
}

// Fills `out` with glossary entry number `index`; false past the last one.
EMSCRIPTEN_KEEPALIVE bool brimt_glossary_entry(std::uint32_t index, Word* out) {
  const std::span<const brimt::GlossaryEntry> all = brimt::Glossary();
  if (index >= all.size()) return false;
  const brimt::GlossaryEntry& e = all[index];
  *out = {PieceOf(e.word), PieceOf(e.symbols), PieceOf(e.school), PieceOf(e.example)};
  return true;
}

EMSCRIPTEN_KEEPALIVE void brimt_rules_introduction(Utf8Piece* out) {
  *out = PieceOf(brimt::RulesIntroduction());
}

}  // extern "C"
