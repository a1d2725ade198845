#include "line_reader.h"

#include <cstring>

namespace brimt::cli {

namespace {
constexpr std::size_t kChunkSize = std::size_t{1} << 16;
}  // namespace

LineReader::LineReader(Input& in) : in_(in), chunk_(kChunkSize, '\0') {}

std::optional<std::string_view> LineReader::Next() {
  line_.clear();
  bool partial = false;
  for (;;) {
    if (pos_ == filled_) {
      if (ended_ || !Fill()) break;
    }
    const char* const start = chunk_.data() + pos_;
    const std::size_t available = filled_ - pos_;
    if (const void* newline = std::memchr(start, '\n', available)) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
      pos_ += length + 1;
      std::string_view line{start, length};
      if (partial) {
        line_.append(line);
        line = line_;
      }
      if (line.ends_with('\r')) line.remove_suffix(1);
      return line;
    }
    line_.append(start, available);
    partial = true;
    pos_ = filled_;
  }
  // A last line without a final newline keeps a trailing "\r": no newline follows it.
  // After a read error the incomplete line is left unchecked, not guessed at.
  if (partial && !error_) return std::string_view{line_};
  return std::nullopt;
}

bool LineReader::Fill() {
  pos_ = 0;
  filled_ = 0;
  try {
    filled_ = in_.Read(chunk_);
  } catch (const IoError& e) {
    error_ = e;
  }
  ended_ = filled_ == 0;
  return !ended_;
}

}  // namespace brimt::cli
