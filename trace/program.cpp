// shapes-trace: how each line of shapes-demo's output is worked out (the
// trace, trace/trace.hpp), on standard output.
//
//   shapes-trace               every line of every run
//   shapes-trace RUN           every line of RUN
//   shapes-trace RUN LINE      line LINE (1 to the number of lines) of RUN
//   shapes-trace --shapes      the run's shapes and its lines as JSON, for
//                              the web page's drawing
//
// It runs in the program frame, so its arithmetic starts from the same
// floating-point mode as the program's, and a refused write is reported as
// the program reports it (exit status 1). An unknown RUN or LINE, or any
// other arguments, get the usage on standard error and exit status 2.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "main/frame.hpp"
#include "main/main.hpp"
#include "platform/platform.hpp"
#include "runs/runs.hpp"
#include "trace/trace.hpp"
#include "trace/worksheet.hpp"

namespace {

// Every line when no line is named.
constexpr std::size_t kAllLines = Main::kLines.size();

// What to trace: a run (every run when none), and a line (every line when
// kAllLines).
struct Selection {
  const Runs::Run* run = nullptr;
  std::size_t line = kAllLines;
};

// The traces of the selection, written to `output` (the frame's standard
// output), each followed by an empty line.
void TraceSelection(const Selection& selection, Main::Output& output) {
  const std::span<const Runs::Run> runs =
      selection.run != nullptr ? std::span<const Runs::Run>(selection.run, 1) : Runs::kRuns;
  for (const Runs::Run& run : runs) {
    const Trace::LineTraces traces = Trace::TraceLines(run);
    for (std::size_t line = 0; line < traces.size(); ++line) {
      if (selection.line == kAllLines || selection.line == line) {
        output.Write(traces[line].text);
        output.WriteLineEnd();
      }
    }
  }
}

std::string Point(float x, float y) {
  return Trace::Join({"[", Trace::Worksheet::Exact(x), ", ", Trace::Worksheet::Exact(y), "]"});
}

// The lines of the run, each as the shape it measures and the operation it
// calls: [{"shape": "point", "operation": "Distance"}, ...].
std::string Lines() {
  std::string lines = "[";
  for (const Main::Line& line : Main::kLines) {
    if (lines.size() > 1) {
      lines += ", ";
    }
    lines += Trace::Join({"{\"shape\": \"", Main::NameOf(line.shape), "\", \"operation\": \"",
                          Main::NameOf(line.operation), "\"}"});
  }
  return lines + "]";
}

// The shapes of the run as shipped: the point, the circle's centre, X's
// radius (the circle as built), the circle's radius after the change, the
// rectangle's corner and its Corner; and the lines.
void WriteShapes(Main::Output& output) {
  const Main::RunShapes shapes = Main::BuildShapes(Main::Seams{});
  // CopyToHeap makes a Circle: the cast never throws (no coverage counted
  // for that branch).
  const auto& held = dynamic_cast<const Shapes::Circle&>(*shapes.x);  // GCOVR_EXCL_BR_LINE
  output.Write(
      Trace::Join({"{\"point\": ", Point(shapes.point.X, shapes.point.Y),
                   ", \"centre\": ", Point(shapes.circle.X, shapes.circle.Y),
                   ", \"radius\": ", Trace::Worksheet::Exact(held.Radius),
                   ", \"updatedRadius\": ", Trace::Worksheet::Exact(shapes.circle.Radius),
                   ", \"rectangle\": ", Point(shapes.rectangle.X, shapes.rectangle.Y),
                   ", \"corner\": ", Point(shapes.rectangle.Corner.X, shapes.rectangle.Corner.Y),
                   ", \"lines\": ", Lines(), "}"}));
  output.WriteLineEnd();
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
  for (const Runs::Run& run : Runs::kRuns) {
    WriteError("  ");
    WriteError(run.name);
    WriteError(": ");
    WriteError(run.description);
    WriteError(Platform::kLineEnd);
  }
  WriteError(Trace::Join({"LINE: 1 to ", std::to_string(kAllLines), " (all when left out)"}));
  WriteError(Platform::kLineEnd);
  return 2;
}

// The line named `text` ("1" to the number of lines), counted from 0, or
// nothing.
std::optional<std::size_t> LineNamed(std::string_view text) {
  for (std::size_t line = 0; line < kAllLines; ++line) {
    if (text == std::to_string(line + 1)) {
      return line;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--shapes") {
    return Main::RunInFrame(WriteShapes);
  }
  if (argc > 3) {
    return Usage("too many arguments");
  }
  Selection selection;
  if (argc >= 2) {
    selection.run = Runs::Find(argv[1]);
    if (selection.run == nullptr) {
      return Usage(Trace::Join({"no run named \"", argv[1], "\""}));
    }
  }
  if (argc == 3) {
    const std::optional<std::size_t> line = LineNamed(argv[2]);
    if (!line) {
      return Usage(Trace::Join(
          {"no line \"", argv[2], "\": the lines are 1 to ", std::to_string(kAllLines)}));
    }
    selection.line = *line;
  }
  return Main::RunInFrame(
      [&selection](Main::Output& output) { TraceSelection(selection, output); });
}
