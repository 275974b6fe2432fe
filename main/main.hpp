// The demonstration routine (the run): builds the shapes, keeps a heap copy of the circle
// behind a handle of type Object (the shape handle, "X" in the output),
// updates the circle through a base-typed copy, and writes six labelled
// measurements to standard output, one line each: its label (kLabels), its
// number in the number format and the line end (main/output.hpp). tests/expected/complete.out holds
// the bytes.
//
// The label is written before its value is computed, so a failure while
// computing it leaves the label on an unfinished line. Nothing here catches a
// Failure.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "objects/objects.hpp"
#include "shapes/shapes.hpp"

namespace Main {

// The six lines' labels, in their order.
inline constexpr std::array<std::string_view, 6> kLabels = {
    "Point Distance: ",
    "Circle Distance: ",
    "Updated Circle's Area: ",
    "Rectangle Area: ",
    "X Points at Original Circle. The Area: ",
    "X Circumference After Narrowing: ",
};

// The shape handle: the only owner of the heap copy.
using ShapeHandle = std::unique_ptr<const Objects::Object>;

// The program's heap copy: a new Circle with the circle's fields. Throws
// std::bad_alloc when the heap has no room.
[[nodiscard]] ShapeHandle CopyToHeap(const Shapes::Circle& circle);

// Where a test binary may reach into the run. The program's own run uses the
// defaults: the heap copy from CopyToHeap, and a handle nobody changes.
struct Seams {
  ShapeHandle (*copy_to_heap)(const Shapes::Circle& circle) = CopyToHeap;
  // Called with the shape handle after line 5 is written, when set.
  void (*after_line5)(ShapeHandle& handle) = nullptr;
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
// radius 5.25, whose heap copy seams.copy_to_heap makes into X; then the
// circle rebuilt from its Object part with radius 10; the rectangle from
// (5, 3) to its Corner (10, 10). Throws what copy_to_heap throws.
[[nodiscard]] RunShapes BuildShapes(const Seams& seams);

// The second half: the six lines, in the order of kLabels. Lines 5 and 6
// use the shape handle with its checks, as main(seams) says below;
// seams.after_line5, when set, runs between them.
void WriteLines(RunShapes& shapes, const Seams& seams);

// The demonstration routine, as the program runs it: main(Seams{}).
void main();

// The demonstration routine with `seams`. Every use of the shape handle checks it: an empty
// handle throws a CONSTRAINT_ERROR Failure "main:40 access check failed".
// Line 6 narrows it to Circle: an object outside the family of Circle throws
// a CONSTRAINT_ERROR Failure "main:40 tag check failed".
void main(const Seams& seams);

}  // namespace Main
