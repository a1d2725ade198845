// The lines of an input stream, for the batch checker's standard input.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

#include "streams.h"

namespace brimt::cli {

struct Line {
  std::string_view bytes;  // without its ending; valid until the next line is asked for
  // Memory ran out while the line was put together: its bytes are gone, the reader went
  // on to the next line.
  bool lost = false;
};

// Splits an input into lines without their endings ("\n", and one "\r" before it),
// reusing its buffers, so memory follows the longest line rather than the input. One
// byte order mark at the very start of the input is dropped, as the class page drops it
// from a file.
class LineReader {
 public:
  // A line longer than the read buffer is put together in memory from `memory`.
  explicit LineReader(Input& in,
                      std::pmr::memory_resource& memory = *std::pmr::new_delete_resource());

  // The next line; nullopt at the end of the input or after a read error.
  std::optional<Line> Next();

  const std::optional<IoError>& error() const noexcept { return error_; }

 private:
  bool Fill();
  void Append(std::string_view bytes, bool& lost);
  // The line as returned when it is the first or was lost; the usual line needs neither.
  std::optional<Line> Finish(std::string_view line, bool lost, bool endedByNewline);

  Input& in_;
  std::string chunk_;
  std::size_t pos_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
  bool first_line_ = true;
  std::optional<IoError> error_;
  std::pmr::string line_;
};

}  // namespace brimt::cli
