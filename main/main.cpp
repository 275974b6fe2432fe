#include "main/main.hpp"

#include <string_view>
#include <utility>

#include "main/failure.hpp"
#include "main/output.hpp"

namespace Main {
namespace {

constexpr float kUpdatedRadius = 10.0F;

// The failed checks name the narrowing's position as the unit "main", line
// 40. That is fixed text of the reports, which the expected outputs and the
// manual page hold byte for byte: it is not this file's line 40 and does not
// follow this file's lines. Leave it as it is when the code moves.
constexpr std::string_view kAccessCheckFailed = "main:40 access check failed";
constexpr std::string_view kTagCheckFailed = "main:40 tag check failed";

// Checked use of the shape handle: the object as a T. An empty handle fails
// the access check and an object outside the family of T the tag check, both
// as a CONSTRAINT_ERROR Failure. Narrow<Objects::Object> checks the access
// only.
template <class T>
const T& Narrow(const Objects::Object* handle) {
  if (handle == nullptr) {
    throw Failure(Failure::Kind::kConstraint, kAccessCheckFailed);
  }
  const T* narrowed = Objects::As<T>(handle);
  if (narrowed == nullptr) {
    throw Failure(Failure::Kind::kConstraint, kTagCheckFailed);
  }
  return *narrowed;
}

// One measurement line: the label, then the value (measured only after the
// label is out), then the line end.
template <class Measure>
void WriteLine(std::string_view label, const Measure& measure) {
  Write(label);
  WriteNumber(measure());
  WriteLineEnd();
}

}  // namespace

ShapeHandle CopyToHeap(const Shapes::Circle& circle) {
  return std::make_unique<const Shapes::Circle>(circle);
}

void main() { main(Seams{}); }

RunShapes BuildShapes(const Seams& seams) {
  Objects::Object base_copy;  // only its type identity is set
  Shapes::Circle circle{10.0F, 5.0F, 5.25F};
  ShapeHandle x = seams.copy_to_heap(circle);
  base_copy = Objects::BasePart(circle);  // the circle as its Object part
  circle = Shapes::Circle{base_copy, kUpdatedRadius};
  return {Shapes::Point{1.0F, 2.0F}, circle, Shapes::Rectangle{5.0F, 3.0F, {10.0F, 10.0F}},
          std::move(x)};
}

void WriteLines(RunShapes& shapes, const Seams& seams) {
  WriteLine(kLabels[0], [&] { return shapes.point.Distance(); });
  WriteLine(kLabels[1], [&] { return shapes.circle.Distance(); });
  WriteLine(kLabels[2], [&] { return shapes.circle.Area(); });
  WriteLine(kLabels[3], [&] { return shapes.rectangle.Area(); });
  WriteLine(kLabels[4], [&] { return Narrow<Objects::Object>(shapes.x.get()).Area(); });
  if (seams.after_line5 != nullptr) {
    seams.after_line5(shapes.x);
  }
  WriteLine(kLabels[5], [&] { return Narrow<Shapes::Circle>(shapes.x.get()).Circumference(); });
}

void main(const Seams& seams) {
  RunShapes shapes = BuildShapes(seams);
  WriteLines(shapes, seams);
}

}  // namespace Main
