#include <unistd.h>

#include <csignal>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"

int main(int argc, char** argv) {
  // A closed pipe comes back as EPIPE, so that the run ends with its documented status.
  std::signal(SIGPIPE, SIG_IGN);
  brimt::cli::FdInput in(STDIN_FILENO);
  brimt::cli::FdOutput out(STDOUT_FILENO);
  brimt::cli::FdOutput err(STDERR_FILENO);
  try {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const brimt::cli::Streams io{in, out, err, ::isatty(STDOUT_FILENO) == 1};
    return brimt::cli::RunBatch(args, io,
                                [](brimt::TextView field) { return brimt::CheckRun(field); });
  } catch (const std::exception& e) {
    // Out of memory for a line, most likely.
    try {
      err.Write("brimt-check: " + std::string(e.what()) + "\n");
    } catch (const std::exception&) {
    }
    return brimt::cli::kFailure;
  }
}
