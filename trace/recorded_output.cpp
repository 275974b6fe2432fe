// Standard output as the trace's build of the run sees it (main/output.hpp):
// what the run writes goes to the Recording that lives, not to the process's
// standard output; shapes-trace writes its own text by other means
// (trace/program.cpp). Nothing here fails.
#include "main/output.hpp"
#include "trace/recording.hpp"

namespace Main {

void Write(std::string_view text) {
  if (Trace::Recording* recording = Trace::Recording::Current()) {
    recording->Write(text);
  }
}

void WriteNumber(float value) {
  if (Trace::Recording* recording = Trace::Recording::Current()) {
    recording->WriteNumber(value);
  }
}

void WriteLineEnd() {}

bool AtLineStart() noexcept { return true; }

void ResetColumn() noexcept {}

}  // namespace Main
