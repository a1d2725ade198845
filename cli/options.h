// The batch checker's command line: its options, its help and its version text.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brimt::cli {

struct Options {
  bool tsv = false;
  bool help = false;
  bool version = false;
  std::string_view helpOrVersion;  // the first of -h, --help, -V, --version, as given
  bool rules = false;
  bool where = false;
  bool summary = false;  // counts per notice instead of one line per equation
  bool explain = false;
  std::vector<std::size_t> equations;  // indices into the arguments, in order
  bool dash = false;                   // "-" before "--": read standard input
  std::optional<std::string> usageError;
};

// Options as given; equations are arguments that are no option, and every argument after
// "--". The first unknown option, or options that do not go together ("-", --help or
// --version beside equations, for instance), make a usage error. The views point into
// `args`.
Options ParseArguments(std::span<const std::string_view> args);

extern const std::string_view kHelp;
extern const std::string_view kVersion;

}  // namespace brimt::cli
