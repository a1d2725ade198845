// The rules in their order, as brimt-check --rules prints them for teachers.
#pragma once

#include <string>

namespace brimt::cli {

// Each stage with its rule in a few words and its notice texts, then the success notice.
// With tsv, one line per notice: stage, tab, rule, tab, notice (empty for a stage that
// only prepares data).
std::string RulesText(bool tsv);

}  // namespace brimt::cli
