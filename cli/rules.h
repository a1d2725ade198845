// The rules in their order, as brimt-check --rules prints them for teachers.
#pragma once

#include <string>

namespace brimt::cli {

// Each stage with its rule in a few words and its notice texts, then the success notice.
// With tsv, one line per notice: stage, tab, rule, tab, notice (empty for a stage that
// only prepares data).
// With explain, each rule notice is followed by its explanation and examples; with tsv
// too, one line per rule notice only: stage, rule, notice, explanation, wrong example,
// corrected example, tab-separated.
std::string RulesText(bool tsv, bool explain = false);

}  // namespace brimt::cli
