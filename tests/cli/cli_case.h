// One run of the batch checker and what it must give, for the tests that run it in-process
// (run_cli.h) and for those that run the built brimt-check.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace brimt::cli::fakes {

struct CliCase {
  const char* name;
  std::vector<std::string_view> args;
  std::string input;  // standard input
  std::string out;    // standard output
  int status;
  std::string err = "";  // all of standard error
};

// `result` is anything with the run's out, status and err.
template <typename Result>
void ExpectGives(const Result& result, const CliCase& c) {
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.err, c.err);
}

}  // namespace brimt::cli::fakes
