// The trace: how each line of a run's output is worked out, step by step.
// It runs the program's own run (Main::BuildShapes, then Main::WriteLines) on
// an output that records (Recorder, trace/trace.cpp): at each label it notes
// the shape that the line measures, as the line finds it, and at each number
// it works that number out again with the shape's own formula on Recorded
// (trace/recorded.hpp), writing the steps down on a Worksheet
// (trace/worksheet.hpp). shapes-trace prints it (trace/program.cpp); the web
// page shows it beside the drawing.
//
// Contract:
// - Each line's trace starts with a heading, "RUN run, line N: LABEL" (the
//   label without its closing ": "), then says what the line calls (from
//   Main::kLines), on which shape, of which kind, whose version of the
//   operation runs and whether the kind has its own or keeps an inherited
//   one, and for X the checks of its use; then the operations the formula
//   did, the two-decimal text, and the line the program writes; for a line
//   the run does not reach, or that fails, what the program does instead.
//   Its value is the number the run wrote for that line.
// - Every run of Runs::kRuns is explained, and any shape X may hold: a
//   Circle or a kind derived from it, a Point, a Rectangle, a plain Object.
// - A number the formula, worked again, does not give bit for bit is not
//   explained: TraceLines throws std::logic_error.
// - The text is the same bytes on every build; lines end in CR LF.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "main/main.hpp"
#include "runs/runs.hpp"

namespace Trace {

struct LineTrace {
  std::string text;
  std::optional<float> value;  // none when the line gets no value
};

using LineTraces = std::array<LineTrace, Main::kLines.size()>;

// The trace of each line of `run`, in the order of Main::kLines.
[[nodiscard]] LineTraces TraceLines(const Runs::Run& run);

// The same for the run that `seams` make, headed with `name`.
[[nodiscard]] LineTraces TraceLines(std::string_view name, const Main::Seams& seams);

}  // namespace Trace
