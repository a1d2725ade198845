// The batch checker run in-process, on fake standard streams.
#pragma once

#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch.h"
#include "check_run.h"
#include "fake_streams.h"

namespace brimt::cli::fakes {

struct CliResult {
  int status;
  std::string out;
  std::string err;
  int outWrites;  // writes to standard output
};

// `input` is standard input; `terminal` says whether standard output is a terminal.
inline CliResult RunCli(std::vector<std::string_view> args, std::string input = "",
                        const CheckFunction& check = brimt::CheckRun, bool terminal = false,
                        std::pmr::memory_resource& memory = *std::pmr::new_delete_resource()) {
  StringInput in(std::move(input));
  StringOutput out;
  StringOutput err;
  const int status = RunBatch(args, Streams{in, out, err, terminal}, check, memory);
  return {status, std::move(out.text), std::move(err.text), out.writes};
}

}  // namespace brimt::cli::fakes
