// demo_runs: the program frame over one of the runs (runs/runs.hpp),
// so that a test or the web page can reach each failure path as a process.
// The first argument names the run; the shipped shapes-demo has no such
// switch. Without a known run it writes its usage, the list of runs, to
// standard error and exits with status 2.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/platform.hpp"
#include "runs/runs.hpp"

namespace {

void WriteError(std::string_view text) {
  (void)Platform::WriteRaw(Platform::Stream::kError, text.data(), text.size());
}

// The usage text, with the program's own line ends so that its bytes are the
// same on every system.
void WriteUsage() {
  Platform::InitStreams();
  WriteError("usage: demo_runs RUN");
  WriteError(Platform::kLineEnd);
  WriteError("Runs the program frame over the demonstration run, changed as RUN says:");
  WriteError(Platform::kLineEnd);
  // The descriptions start two columns after the longest name (names are
  // short: blanks for names of up to 38 characters).
  constexpr std::string_view kBlanks = "                                        ";
  std::size_t longest = 0;
  for (const Runs::Run& run : Runs::kRuns) {
    longest = std::max(longest, run.name.size());
  }
  for (const Runs::Run& run : Runs::kRuns) {
    WriteError("  ");
    WriteError(run.name);
    WriteError({kBlanks.data(), std::min(longest + 2 - run.name.size(), kBlanks.size())});
    WriteError(run.description);
    WriteError(Platform::kLineEnd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const Runs::Run* run = Runs::Find(argc == 2 ? argv[1] : "")) {
    return Runs::RunInFrame(*run);
  }
  WriteUsage();
  return 2;
}
