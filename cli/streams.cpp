#include "streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brimt::cli {

IoError::IoError(int error) : std::runtime_error(std::strerror(error)), error_(error) {}

std::size_t FdInput::Read(std::span<char> buffer) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw IoError(errno);
  }
}

void FdOutput::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoError(errno);
    }
    if (n == 0) throw IoError(EIO);  // no progress: looping would never end
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace brimt::cli
