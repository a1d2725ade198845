#include <unistd.h>

#include <csignal>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"

namespace {

void ReportQuietly(brimt::cli::Output& err, const std::string& message) {
  try {
    err.Write(message);
  } catch (const std::exception&) {
    // Nowhere left to report to; the exit status still tells.
  }
}

}  // namespace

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
  } catch (const std::bad_alloc&) {
    // Memory ran out outside any one line (a line of its own gets a row and the run goes on).
    ReportQuietly(err, "brimt-check: ikkje nok minne\n");
    return brimt::cli::kFailure;
  } catch (const std::exception& e) {
    ReportQuietly(err, "brimt-check: uventa feil (" + std::string(e.what()) + ")\n");
    return brimt::cli::kFailure;
  }
}
