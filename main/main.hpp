// The demonstration routine (the run): builds the shapes, keeps a heap copy of the circle
// behind a handle of type Object (the shape handle, "X" in the output),
// updates the circle through a base-typed copy, and writes six labelled
// measurements to standard output, one line each: its label (kLabels), its
// number in the number format (main/number_format.hpp) and the line end
// (Platform::kLineEnd). tests/expected/complete.out holds the bytes.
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

// The demonstration routine, as the program runs it: main(Seams{}).
void main();

// The demonstration routine with `seams`. Every use of the shape handle checks it: an empty
// handle throws a CONSTRAINT_ERROR Failure "main:40 access check failed".
// Line 6 narrows it to Circle: an object outside the family of Circle throws
// a CONSTRAINT_ERROR Failure "main:40 tag check failed".
void main(const Seams& seams);

}  // namespace Main
