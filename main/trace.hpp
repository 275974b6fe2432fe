// The trace: how each line of a run's output is worked out, step by step,
// on a Worksheet (main/worksheet.hpp), from the run's own shapes
// (BuildShapes) and the program's own operations. shapes-trace prints it
// (main/trace_program.cpp); the web page shows it beside the drawing.
//
// Contract:
// - The Trace* formulas restate the shape code's formulas one operation at
//   a time and return the same float bit for bit (tests/trace_test.cpp
//   holds them to it over many operands).
// - TraceLine starts with a heading, "RUN run, line N: LABEL" (the label
//   without its closing ": "), then says which code ran for the line and
//   why (for lines 5 and 6, whose Area ran and the checks of the
//   narrowing), the formula's operations, the two-decimal text, and ends
//   in the line the program writes; for a line the run does not reach, or
//   that fails, what the program does instead. Its value is the program's
//   value for that line.
// - The text is the same bytes on every build; lines end in CR LF.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "main/main.hpp"
#include "main/worksheet.hpp"
#include "objects/objects.hpp"
#include "shapes/shapes.hpp"

namespace Main {

float TraceDistance(Worksheet& sheet, const Objects::Object& shape);
float TraceArea(Worksheet& sheet, const Shapes::Circle& circle);
float TraceCircumference(Worksheet& sheet, const Shapes::Circle& circle);
float TraceArea(Worksheet& sheet, const Shapes::Rectangle& rectangle);

// A run the trace explains: its name (the variant's name in web/runs.json),
// what it is, and the seams that make it.
struct TraceRun {
  std::string_view name;
  std::string_view description;
  Seams seams;
};

// The web page's runs: complete, tag-object, access and heap-refused.
extern const std::array<TraceRun, 4> kTraceRuns;

// The run named `name`, or nullptr.
[[nodiscard]] const TraceRun* FindTraceRun(std::string_view name) noexcept;

struct LineTrace {
  std::string text;
  std::optional<float> value;  // none when the line gets no value
};

// The trace of line `line` (0 to 5) of `run`. Throws std::logic_error when
// the shape handle holds a kind it has no words for (neither Circle nor a
// plain Object).
[[nodiscard]] LineTrace TraceLine(const TraceRun& run, std::size_t line);

}  // namespace Main
