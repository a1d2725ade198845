/*
 * Wraps file descriptors as the batch checker's Input and Output streams and turns errno values
 * into messages for standard error. Reads and writes retry when a signal interrupts them, and any
 * other failure is thrown as an IoError that carries errno.
 */
#include "streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brimt::cli {

IoError::IoError(int error) : std::runtime_error(std::strerror(error)), error_(error) {}

// The listed errors get a Nynorsk reason after a colon, for example "skriving: ikkje nok minne"
// for ENOMEM.
std::string IoFailure(std::string_view action, int error) {
  std::string_view reason;
  switch (error) {
    case EIO:
      reason = "inn- eller utdatafeil";
      break;
    case ENOSPC:
      reason = "det er ikkje meir plass på eininga";
      break;
    case EPIPE:
      reason = "mottakaren har stengt røyret";
      break;
    case EBADF:
      reason = "straumen er ikkje open";
      break;
    case EACCES:
      reason = "ingen tilgang";
      break;
    case ENOENT:
      reason = "fila eller mappa finst ikkje";
      break;
    case ENOMEM:
      reason = "ikkje nok minne";
      break;
    case EISDIR:
      reason = "det er ei mappe";
      break;
    default:
      // Any other errno gets the system's text in parentheses instead of a colon.
      return std::string(action) + " (" + std::strerror(error) + ")";
  }
  return std::string(action) + ": " + std::string(reason);
}

std::size_t FdInput::Read(std::span<char> buffer) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    // A count of 0 is passed on as the end of the input, and a short read is returned as it is.
    if (n >= 0) return static_cast<std::size_t>(n);
    // EINTR only means a signal came before any byte was read, so the read is tried again.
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
    // A write may take fewer bytes than it was given, so the loop goes on with the rest until
    // every byte is written.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace brimt::cli
