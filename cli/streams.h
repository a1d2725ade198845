// The byte streams that the batch checker reads and writes: file descriptors in the
// program, strings in the tests.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brimt::cli {

// A read or write that failed; `error` is the errno value.
class IoError : public std::runtime_error {
 public:
  explicit IoError(int error);
  int error() const noexcept { return error_; }

 private:
  int error_;
};

// What failed and why, for standard error: the reason in Nynorsk for the errors a batch run
// meets (a closed or missing stream, a full disk, a directory for a file, too little
// memory), the system's own text in parentheses for any other.
std::string IoFailure(std::string_view action, int error);

class Input {
 public:
  virtual ~Input() = default;
  // Fills up to buffer.size() bytes and returns their number, 0 only at the end of the
  // input. Throws IoError.
  virtual std::size_t Read(std::span<char> buffer) = 0;
};

class Output {
 public:
  virtual ~Output() = default;
  // Writes every byte or throws IoError.
  virtual void Write(std::string_view bytes) = 0;
};

// Unbuffered: callers hand over large blocks.
class FdInput final : public Input {
 public:
  explicit FdInput(int fd) : fd_(fd) {}
  std::size_t Read(std::span<char> buffer) override;

 private:
  int fd_;
};

class FdOutput final : public Output {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  void Write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace brimt::cli
