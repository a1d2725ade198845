#include "line_reader.h"

#include <cstring>
#include <new>

namespace brimt::cli {

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineReader::LineReader(Input& in, std::pmr::memory_resource& memory)
    : in_(in), chunk_(kChunkSize, '\0'), line_(&memory) {}

std::optional<Line> LineReader::Next() {
  line_.clear();
  bool partial = false;
  bool lost = false;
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
        Append(line, lost);
        line = line_;
      }
      if (line.ends_with('\r')) line.remove_suffix(1);
      if (first_line_ || lost) [[unlikely]] {
        return Finish(line, lost, true);
      }
      return Line{line};
    }
    Append({start, available}, lost);
    partial = true;
    pos_ = filled_;
  }
  // A last line without a final newline keeps a trailing "\r": no newline follows it.
  // After a read error the incomplete line is left unchecked, not guessed at.
  if (!partial || error_) return std::nullopt;
  return Finish(line_, lost, false);
}

std::optional<Line> LineReader::Finish(std::string_view line, bool lost, bool endedByNewline) {
  if (first_line_) {
    first_line_ = false;
    if (line.starts_with(kByteOrderMark)) {
      line.remove_prefix(kByteOrderMark.size());
      // An input of the mark alone holds no line, as an empty input holds none.
      if (line.empty() && !endedByNewline) return std::nullopt;
    }
  }
  if (lost) return Line{{}, true};
  return Line{line};
}

void LineReader::Append(std::string_view bytes, bool& lost) {
  if (lost) return;
  try {
    line_.append(bytes);
  } catch (const std::bad_alloc&) {
    // Whatever was put together is no use now; freeing it leaves room for the next lines.
    std::pmr::string(line_.get_allocator()).swap(line_);
    lost = true;
  }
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
