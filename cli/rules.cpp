/*
 * Builds the text for --rules. A heading comes first: the glossary with --explain, a short
 * introduction without, and nothing with --tsv so that every line is a record. Then each stage
 * from Stages() is listed in order, and stage 0 comes last under the kNoRuleBroken label. For each
 * stage, AppendStage lists the notices whose NoticeStage matches its number, in one of three
 * layouts.
 */
#include "rules.h"

#include <vector>

#include "check_run.h"
#include "explain.h"
#include "explanations.h"
#include "utf8.h"

namespace brimt::cli {

namespace {

// The label for stage 0, which holds the notices that no rule gives, Notice::Correct among them.
constexpr TextView kNoRuleBroken = u"ingen regel broten";

// Scans AllNotices on each call, so notices keep the order AllNotices gives them.
std::vector<Notice> NoticesOfStage(int stage) {
  std::vector<Notice> notices;
  for (const Notice notice : AllNotices()) {
    if (NoticeStage(notice) == stage) notices.push_back(notice);
  }
  return notices;
}

void AppendStage(std::string& out, bool tsv, bool explain, int number, TextView rule) {
  const std::string stage = std::to_string(number);
  const std::vector<Notice> notices = NoticesOfStage(number);
  // Notice::Correct has no explanation row and is skipped, so a stage whose only notice is Correct
  // writes no line here.
  if (tsv && explain) {
    for (const Notice notice : notices) {
      if (notice == Notice::Correct) continue;
      const Explanation& row = ExplanationOf(notice);
      out += stage + '\t' + ToUtf8(rule) + '\t' + ToUtf8(NoticeText(notice)) + '\t' +
             std::string(row.text) + '\t' + ToUtf8(row.wrong) + '\t' + ToUtf8(row.right) + '\n';
    }
    return;
  }
  if (tsv) {
    const std::string lead = stage + '\t' + ToUtf8(rule) + '\t';
    // A stage with no notice still gets a row, its message column left empty, so every stage
    // number appears.
    if (notices.empty()) out += lead + '\n';
    for (const Notice notice : notices) out += lead + ToUtf8(NoticeText(notice)) + '\n';
    return;
  }
  out += (number < 10 ? " " : "") + stage + "  " + ToUtf8(rule) + '\n';
  if (notices.empty())
    out += "    (ingen melding: her deler Brimt berre brimtet for reglane etter)\n";
  for (const Notice notice : notices) {
    out += "    «" + ToUtf8(NoticeText(notice)) + "»\n";
    // The extra newline sets an empty line between one explained notice and the next.
    if (explain && notice != Notice::Correct) out += ExplanationLines(notice, "      ") + '\n';
  }
}

}  // namespace

std::string RulesText(bool tsv, bool explain) {
  std::string out;
  if (!tsv && explain) {
    out += GlossaryLines();
  } else if (!tsv) {
    out +=
        "Skrivereglane i den rekkjefølgja tilsynet prøver dei. Den fyrste som\n"
        "brimtet bryt, gjev meldinga.\n\n";
  }
  for (const Stage& stage : Stages()) AppendStage(out, tsv, explain, stage.number, stage.rule);
  AppendStage(out, tsv, explain, 0, kNoRuleBroken);
  return out;
}

}  // namespace brimt::cli
