// shapes-trace: how each line of shapes-demo's output is worked out (the
// trace, trace/trace.hpp), on standard output.
//
//   shapes-trace               every line of every run
//   shapes-trace RUN           every line of RUN
//   shapes-trace RUN LINE      line LINE (1 to 6) of RUN
//   shapes-trace --shapes      the run's shapes as JSON, for the web page's
//                              drawing
//
// It runs in the program frame, so its arithmetic starts from the same
// floating-point mode as the program's, and a refused write is reported as
// the program reports it (exit status 1). An unknown RUN or LINE, or any
// other arguments, get the usage on standard error and exit status 2.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "main/failure.hpp"
#include "main/frame.hpp"
#include "main/main.hpp"
#include "platform/platform.hpp"
#include "trace/trace.hpp"
#include "trace/worksheet.hpp"

namespace {

constexpr std::size_t kAllLines = 6;
constexpr std::array<std::string_view, kAllLines> kLineNames = {"1", "2", "3", "4", "5", "6"};

// What the routine is to trace, set by main before the frame runs it: a run
// (or all when none) and a line (or all when kAllLines).
std::optional<Trace::TraceRun> g_run;
std::size_t g_line = kAllLines;

// One raw write of `text` to standard output; a refusal is the program's
// own DEVICE_ERROR. (The run's own output, main/output.hpp, is recorded
// here, not written.)
void Print(std::string_view text) {
  const Platform::WriteResult result =
      Platform::WriteRaw(Platform::Stream::kOutput, text.data(), text.size());
  if (result.error != 0) {
    throw Main::RefusedOutputFailure(Platform::ErrorText(result.error));
  }
}

void TraceRun(const Trace::TraceRun& run) {
  const auto traces = Trace::TraceLines(run);
  for (std::size_t line = 0; line < traces.size(); ++line) {
    if (g_line == kAllLines || g_line == line) {
      Print(traces[line].text);
      Print(Platform::kLineEnd);
    }
  }
}

void TraceRoutine() {
  if (g_run) {
    TraceRun(*g_run);
    return;
  }
  for (const Trace::TraceRun& run : Trace::PageRuns()) {
    TraceRun(run);
  }
}

std::string Point(float x, float y) {
  return Trace::Join({"[", Trace::Worksheet::Exact(x), ", ", Trace::Worksheet::Exact(y), "]"});
}

// The shapes of the run as shipped: the point, the circle's centre, X's
// radius (the circle as built), the circle's radius after the change, the
// rectangle's corner and its Corner.
void ShapesRoutine() {
  const Main::RunShapes shapes = Main::BuildShapes(Main::Seams{});
  // CopyToHeap makes a Circle: the cast never throws (no coverage counted
  // for that branch).
  const auto& held = dynamic_cast<const Shapes::Circle&>(*shapes.x);  // GCOVR_EXCL_BR_LINE
  Print(Trace::Join({"{\"point\": ", Point(shapes.point.X, shapes.point.Y),
                     ", \"centre\": ", Point(shapes.circle.X, shapes.circle.Y),
                     ", \"radius\": ", Trace::Worksheet::Exact(held.Radius),
                     ", \"updatedRadius\": ", Trace::Worksheet::Exact(shapes.circle.Radius),
                     ", \"rectangle\": ", Point(shapes.rectangle.X, shapes.rectangle.Y),
                     ", \"corner\": ", Point(shapes.rectangle.Corner.X, shapes.rectangle.Corner.Y),
                     "}"}));
  Print(Platform::kLineEnd);
}

void WriteError(std::string_view text) {
  (void)Platform::WriteRaw(Platform::Stream::kError, text.data(), text.size());
}

// What was wrong with the arguments, then the usage.
int Usage(const std::string& problem) {
  Platform::InitStreams();
  WriteError("shapes-trace: ");
  WriteError(problem);
  WriteError(Platform::kLineEnd);
  WriteError("usage: shapes-trace [RUN [LINE]] | shapes-trace --shapes");
  WriteError(Platform::kLineEnd);
  WriteError("Shows how each line of shapes-demo's output is worked out, step by step.");
  WriteError(Platform::kLineEnd);
  WriteError("RUN (all when left out):");
  WriteError(Platform::kLineEnd);
  for (const Trace::TraceRun& run : Trace::PageRuns()) {
    WriteError("  ");
    WriteError(run.name);
    WriteError(": ");
    WriteError(run.description);
    WriteError(Platform::kLineEnd);
  }
  WriteError("LINE: 1 to 6 (all when left out)");
  WriteError(Platform::kLineEnd);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--shapes") {
    return Main::RunInFrame(ShapesRoutine);
  }
  if (argc > 3) {
    return Usage("too many arguments");
  }
  if (argc >= 2) {
    g_run = Trace::FindPageRun(argv[1]);
    if (!g_run) {
      return Usage(Trace::Join({"no run named \"", argv[1], "\""}));
    }
  }
  if (argc == 3) {
    const auto* const line =
        std::find(kLineNames.begin(), kLineNames.end(), std::string_view(argv[2]));
    if (line == kLineNames.end()) {
      return Usage(Trace::Join({"no line \"", argv[2], "\": the lines are 1 to 6"}));
    }
    g_line = static_cast<std::size_t>(line - kLineNames.begin());
  }
  return Main::RunInFrame(TraceRoutine);
}
