#include "main/main.hpp"

#include <string_view>
#include <utility>

#include "main/failure.hpp"

namespace Main {
namespace {

constexpr float kUpdatedRadius = 10.0F;

// The failed checks name the narrowing's position as the unit "main", line
// 40. That is fixed text of the reports, which the expected outputs and the
// manual page hold byte for byte: it is not this file's line 40 and does not
// follow this file's lines. Leave it as it is when the code moves.
constexpr std::string_view kAccessCheckFailed = "main:40 access check failed";
constexpr std::string_view kTagCheckFailed = "main:40 tag check failed";

// Checked use of a shape: the shape as a T. No shape (an empty handle) fails
// the access check and a shape outside the family of T the tag check, both
// as a CONSTRAINT_ERROR Failure. Narrow<Objects::Object> checks the access
// only.
template <class T>
const T& Narrow(const Objects::Object* shape) {
  if (shape == nullptr) {
    throw Failure(Failure::Kind::kConstraint, kAccessCheckFailed);
  }
  const T* narrowed = Objects::As<T>(shape);
  if (narrowed == nullptr) {
    throw Failure(Failure::Kind::kConstraint, kTagCheckFailed);
  }
  return *narrowed;
}

// The line's operation on the line's shape.
float Measure(const Line& line, const RunShapes& shapes) {
  const Objects::Object* shape = ShapeOf(line.shape, shapes);
  // The switch's branch for values outside the enum is never taken (no
  // coverage counted for it).
  switch (line.operation) {  // GCOVR_EXCL_BR_LINE
    case Operation::kDistance:
      return Narrow<Objects::Object>(shape).Distance();
    case Operation::kArea:
      return Narrow<Objects::Object>(shape).Area();
    case Operation::kCircumference:
      return Narrow<Shapes::Circle>(shape).Circumference();
  }
  return 0.0F;  // GCOVR_EXCL_LINE: no Operation reaches it
}

// One line: the label, then the value (measured only after the label is
// out), then the line end.
void WriteLine(const Line& line, const RunShapes& shapes, Output& output) {
  output.Write(line.label);
  output.WriteNumber(Measure(line, shapes));
  output.WriteLineEnd();
}

}  // namespace

std::string_view NameOf(Shape shape) noexcept {
  switch (shape) {  // GCOVR_EXCL_BR_LINE: as in Measure
    case Shape::kPoint:
      return "point";
    case Shape::kCircle:
      return "circle";
    case Shape::kRectangle:
      return "rectangle";
    case Shape::kX:
      return "X";
  }
  return "";  // GCOVR_EXCL_LINE: no Shape reaches it
}

std::string_view NameOf(Operation operation) noexcept {
  switch (operation) {  // GCOVR_EXCL_BR_LINE: as in Measure
    case Operation::kDistance:
      return "Distance";
    case Operation::kArea:
      return "Area";
    case Operation::kCircumference:
      return "Circumference";
  }
  return "";  // GCOVR_EXCL_LINE: no Operation reaches it
}

ShapeHandle CopyToHeap(const Shapes::Circle& circle) {
  return std::make_unique<const Shapes::Circle>(circle);
}

RunShapes BuildShapes(const Seams& seams) {
  Objects::Object base_copy;  // only its type identity is set
  Shapes::Circle circle{10.0F, 5.0F, 5.25F};
  ShapeHandle x = seams.CopyToHeap(circle);
  base_copy = Objects::BasePart(circle);  // the circle as its Object part
  circle = Shapes::Circle{base_copy, kUpdatedRadius};
  return {Shapes::Point{1.0F, 2.0F}, circle, Shapes::Rectangle{5.0F, 3.0F, {10.0F, 10.0F}},
          std::move(x)};
}

const Objects::Object* ShapeOf(Shape shape, const RunShapes& shapes) noexcept {
  switch (shape) {  // GCOVR_EXCL_BR_LINE: as in Measure
    case Shape::kPoint:
      return &shapes.point;
    case Shape::kCircle:
      return &shapes.circle;
    case Shape::kRectangle:
      return &shapes.rectangle;
    case Shape::kX:
      return shapes.x.get();
  }
  return nullptr;  // GCOVR_EXCL_LINE: no Shape reaches it
}

void WriteLines(RunShapes& shapes, Output& output, const Seams& seams) {
  for (std::size_t line = 0; line < kLines.size(); ++line) {
    WriteLine(kLines[line], shapes, output);
    seams.AfterLine(line + 1, shapes.x);
  }
}

void main(Output& output) { main(output, Seams{}); }

void main(Output& output, const Seams& seams) {
  RunShapes shapes = BuildShapes(seams);
  WriteLines(shapes, output, seams);
}

}  // namespace Main
