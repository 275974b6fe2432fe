// The demonstration routine (the run): builds the shapes, keeps a heap copy
// of the circle behind a handle of type Object (the shape handle, "X" in the
// output), updates the circle through a base-typed copy, and writes the lines
// of kLines to the output it is handed, one each: its label, its number, the
// line end. tests/expected/complete.out holds the bytes.
//
// A line's label is written before its value is computed, so a failure while
// computing it leaves the label on an unfinished line. Nothing here catches a
// Failure.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "main/output.hpp"
#include "objects/objects.hpp"
#include "shapes/shapes.hpp"

namespace Main {

// What a line measures: one of the run's shapes, or X, the shape handle.
enum class Shape { kPoint, kCircle, kRectangle, kX };

// The operation a line calls on it.
enum class Operation { kDistance, kArea, kCircumference };

struct Line {
  std::string_view label;
  Shape shape;
  Operation operation;
};

// The run's lines, in their order. A line calls its operation on its shape
// through Object, so the shape's own kind chooses the version that runs; an
// operation that only Circle has narrows the shape to Circle first. X is
// checked at every use (main below).
inline constexpr std::array kLines = {
    Line{"Point Distance: ", Shape::kPoint, Operation::kDistance},
    Line{"Circle Distance: ", Shape::kCircle, Operation::kDistance},
    Line{"Updated Circle's Area: ", Shape::kCircle, Operation::kArea},
    Line{"Rectangle Area: ", Shape::kRectangle, Operation::kArea},
    Line{"X Points at Original Circle. The Area: ", Shape::kX, Operation::kArea},
    Line{"X Circumference After Narrowing: ", Shape::kX, Operation::kCircumference},
};

// The names the code gives them: "point", "circle", "rectangle", "X";
// "Distance", "Area", "Circumference".
[[nodiscard]] std::string_view NameOf(Shape shape) noexcept;
[[nodiscard]] std::string_view NameOf(Operation operation) noexcept;

// The shape handle: the only owner of the heap copy.
using ShapeHandle = std::unique_ptr<const Objects::Object>;

// The program's heap copy: a new Circle with the circle's fields. Throws
// std::bad_alloc when the heap has no room.
[[nodiscard]] ShapeHandle CopyToHeap(const Shapes::Circle& circle);

// Where a caller may change the run, to reach each failure path. The
// program's own run uses these defaults: the heap copy from CopyToHeap, and a
// handle nobody changes.
class Seams {
 public:
  Seams() = default;
  Seams(const Seams&) = default;
  Seams& operator=(const Seams&) = default;
  Seams(Seams&&) = default;
  Seams& operator=(Seams&&) = default;
  virtual ~Seams() = default;

  // Makes X from the circle as built.
  [[nodiscard]] virtual ShapeHandle CopyToHeap(const Shapes::Circle& circle) const {
    return Main::CopyToHeap(circle);
  }
  // Called with X after line `line` (counted from 1) is written.
  virtual void AfterLine(std::size_t /*line*/, ShapeHandle& /*x*/) const {}
};

// The run's shapes: the point, the circle after the change, the rectangle,
// and the shape handle X.
struct RunShapes {
  Shapes::Point point;
  Shapes::Circle circle;
  Shapes::Rectangle rectangle;
  ShapeHandle x;
};

// The first half of the run: the point (1, 2); the circle at (10, 5) with
// radius 5.25, whose heap copy seams.CopyToHeap makes into X; then the
// circle rebuilt from its Object part with radius 10; the rectangle from
// (5, 3) to its Corner (10, 10). Throws what CopyToHeap throws.
[[nodiscard]] RunShapes BuildShapes(const Seams& seams);

// The shape a line measures, or null when X is empty.
[[nodiscard]] const Objects::Object* ShapeOf(Shape shape, const RunShapes& shapes) noexcept;

// The second half: the lines of kLines to `output`, in their order, with
// seams.AfterLine after each.
void WriteLines(RunShapes& shapes, Output& output, const Seams& seams);

// The demonstration routine as the program runs it: main(output, Seams{}).
void main(Output& output);

// The demonstration routine with `seams`: BuildShapes, then WriteLines. Every
// use of the shape handle checks it: an empty handle throws a
// CONSTRAINT_ERROR Failure "main:40 access check failed". Narrowing to
// Circle checks the shape's kind: one outside the family of Circle throws a
// CONSTRAINT_ERROR Failure "main:40 tag check failed".
void main(Output& output, const Seams& seams);

}  // namespace Main
