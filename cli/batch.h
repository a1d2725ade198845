// brimt-check: one check run per argument or per line of standard input, one output line
// for each, in input order.
#pragma once

#include <functional>
#include <memory_resource>
#include <span>
#include <string_view>

#include "check_run.h"
#include "streams.h"

namespace brimt::cli {

enum ExitStatus : int {
  kAllCorrect = 0,  // every input got "Brimtet er rett.", or there was no input
  kRuleBroken = 1,  // at least one input broke a rule
  kFailure = 2,     // usage error, unreadable input, failed check run, read or write error
  // Standard output was closed by its reader (EPIPE): the rest went unchecked. What a
  // shell reports for a filter ended by SIGPIPE, so that pipelines treat it alike.
  kOutputClosed = 141,
};

using CheckFunction = std::function<Verdict(TextView)>;

struct Streams {
  Input& in;
  Output& out;
  Output& err;
  bool outIsTerminal = false;  // then every output line is written at once
};

// `args` excludes the program name. Returns the exit status; writes nothing after a
// failed write to `out`, and reports nothing when its reader has gone away. The lines of
// standard input and the texts of the inputs are held in `memory`; an input for which it
// runs out gets kNoMemoryLine, and the run goes on.
int RunBatch(std::span<const std::string_view> args, const Streams& io, const CheckFunction& check,
             std::pmr::memory_resource& memory = *std::pmr::new_delete_resource());

// The output line of an input that got no verdict; --tsv puts kNoVerdictStage before it.
inline constexpr std::string_view kNoVerdictStage = "-";
inline constexpr std::string_view kInvalidUtf8Line = "Feil: teksten er ikkje gyldig UTF-8.";
inline constexpr std::string_view kNoMemoryLine = "Feil: teksten fekk ikkje plass i minnet.";
inline constexpr std::string_view kFailedRunLine = "Feil: tilsynet stoppa med ein feil.";

}  // namespace brimt::cli
