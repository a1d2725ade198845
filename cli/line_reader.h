// The lines of an input stream, for the batch checker's standard input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "streams.h"

namespace brimt::cli {

// Splits an input into lines without their endings ("\n", and one "\r" before it),
// reusing its buffers, so memory follows the longest line rather than the input.
class LineReader {
 public:
  explicit LineReader(Input& in);

  // The next line, valid until the next call; nullopt at the end of the input or after
  // a read error.
  std::optional<std::string_view> Next();

  const std::optional<IoError>& error() const noexcept { return error_; }

 private:
  bool Fill();

  Input& in_;
  std::string chunk_;
  std::size_t pos_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
  std::optional<IoError> error_;
  std::string line_;
};

}  // namespace brimt::cli
