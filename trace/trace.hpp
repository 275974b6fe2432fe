// The trace: how each line of a run's output is worked out, step by step.
// It runs the program's own run (Main::BuildShapes, then Main::WriteLines),
// built once more on Arithmetic::Recorded and on an output that records
// (trace/recording.hpp), and writes each line's recording down on a
// Worksheet (trace/worksheet.hpp). shapes-trace prints it
// (trace/program.cpp); the web page shows it beside the drawing.
//
// Contract:
// - Each line's trace starts with a heading, "RUN run, line N: LABEL" (the
//   label without its closing ": "), then says which code ran for the line
//   and why (for lines 5 and 6, what X holds, which Area ran and the checks
//   of the narrowing), the operations the shape code did, the two-decimal
//   text, and ends in the line the program writes; for a line the run does
//   not reach, or that fails, what the program does instead. Its value is
//   the number the run wrote for that line.
// - Any shape the run may hold in X is explained: a Circle or a kind derived
//   from it, a Point, a Rectangle, a plain Object.
// - The text is the same bytes on every build; lines end in CR LF.
// - A failure of the run other than a failed check or an exhausted heap is
//   not the trace's to explain: it is thrown on.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main/main.hpp"

namespace Trace {

// A run the trace explains: its name, what it is, and the seams that make
// it.
struct TraceRun {
  std::string_view name;
  std::string_view description;
  Main::Seams seams;
};

// The runs the trace offers: those of Runs::kRuns that the web page offers
// (runs/runs.hpp), in their order.
[[nodiscard]] std::vector<TraceRun> PageRuns();

// The page's run named `name`, or nothing.
[[nodiscard]] std::optional<TraceRun> FindPageRun(std::string_view name);

struct LineTrace {
  std::string text;
  std::optional<float> value;  // none when the line gets no value
};

// The trace of each line of `run`, in the order of Main::kLabels.
[[nodiscard]] std::array<LineTrace, Main::kLabels.size()> TraceLines(const TraceRun& run);

}  // namespace Trace
