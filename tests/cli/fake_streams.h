// In-memory standard streams for running the batch checker inside a test.
#pragma once

#include <algorithm>
#include <cerrno>
#include <span>
#include <string>
#include <string_view>

#include "streams.h"

namespace brimt::cli::fakes {

// Hands out its bytes `piece` at a time, then fails with `error` if it is set.
class StringInput final : public Input {
 public:
  explicit StringInput(std::string bytes, std::size_t piece = 1 << 20, int error = 0)
      : bytes_(std::move(bytes)), piece_(piece), error_(error) {}
  std::size_t Read(std::span<char> buffer) override {
    const std::size_t n = std::min({buffer.size(), piece_, bytes_.size() - pos_});
    if (n == 0 && error_ != 0) throw IoError(error_);
    std::copy_n(bytes_.data() + pos_, n, buffer.data());
    pos_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
  std::size_t piece_;
  int error_;
};

// Keeps what is written and how often; fails with `error` once more than `limit` bytes
// would have been written, and counts the writes it refused.
class StringOutput final : public Output {
 public:
  explicit StringOutput(std::size_t limit = std::string::npos, int error = EPIPE)
      : limit_(limit), error_(error) {}
  void Write(std::string_view bytes) override {
    if (bytes.size() > limit_ - std::min(limit_, text.size())) {
      ++refused;
      throw IoError(error_);
    }
    text += bytes;
    ++writes;
  }
  std::string text;
  int writes = 0;
  int refused = 0;

 private:
  std::size_t limit_;
  int error_;
};

}  // namespace brimt::cli::fakes
