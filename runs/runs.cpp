#include "runs/runs.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>

#include "main/failure.hpp"
#include "main/output.hpp"
#include "platform/test_hooks.hpp"

namespace Runs {
namespace {

using Main::ShapeHandle;

class DerivedCircle : public Shapes::Circle {
 public:
  using Circle::Circle;
};

ShapeHandle CopyAsObject(const Shapes::Circle& circle) {
  return std::make_unique<const Objects::Object>(Objects::BasePart(circle));
}
ShapeHandle CopyAsPoint(const Shapes::Circle& circle) {
  return std::make_unique<const Shapes::Point>(circle.X, circle.Y);
}
ShapeHandle CopyAsRectangle(const Shapes::Circle& circle) {
  return std::make_unique<const Shapes::Rectangle>(circle.X, circle.Y, Objects::Object(0.0F, 0.0F));
}
ShapeHandle CopyAsDerivedCircle(const Shapes::Circle& circle) {
  return std::make_unique<const DerivedCircle>(circle, circle.Radius);
}
ShapeHandle CopyAsNothing(const Shapes::Circle& /*circle*/) { return {}; }
ShapeHandle HeapExhausted(const Shapes::Circle& /*circle*/) { throw std::bad_alloc(); }
void Empty(ShapeHandle& handle) { handle.reset(); }

void ThrowLongText() {
  std::string text;
  for (int i = 0; i < 30; ++i) {
    text += "0123456789";
  }
  throw std::runtime_error(text);
}

// The run whose seams the frame runs (RunInFrame sets it).
const Run* running = nullptr;

}  // namespace

// clang-format off
const auto kTable = std::to_array<Run>({
    {.name = "complete", .description = "the run as shipped",
     .test = "complete_run", .out = "complete.out", .err = "empty", .status = 0,
     .page = "the program as shipped", .x = "circle"},
    {.name = "tag-object", .description = "the heap copy is an Object: line 6's tag check fails",
     .test = "tag_check_object", .out = "tag-position.out", .err = "tag.err", .status = 1,
     .page = "tag check failure: the heap copy is a plain Object", .x = "object",
     .seams = {CopyAsObject}},
    {.name = "tag-point", .description = "the heap copy is a Point: line 6's tag check fails",
     .test = "tag_check_point", .out = "tag-position.out", .err = "tag.err", .status = 1,
     .seams = {CopyAsPoint}},
    {.name = "tag-rectangle", .description = "the heap copy is a Rectangle: line 6's tag check fails",
     .test = "tag_check_rectangle", .out = "tag-rectangle.out", .err = "tag.err", .status = 1,
     .seams = {CopyAsRectangle}},
    {.name = "derived-circle", .description = "the heap copy is of a kind derived from Circle: it passes",
     .test = "derived_circle_passes", .out = "complete.out", .err = "empty", .status = 0,
     .seams = {CopyAsDerivedCircle}},
    {.name = "access", .description = "the shape handle is emptied after line 5: the access check fails",
     .test = "access_check", .out = "access.out", .err = "access.err", .status = 1,
     .page = "empty handle: X is emptied after line 5", .x = "emptied",
     .seams = {Main::CopyToHeap, Empty}},
    {.name = "access-line5", .description = "the shape handle is empty before line 5: line 5's access check fails",
     .test = "access_check_line5", .out = "access-line5.out", .err = "access.err", .status = 1,
     .seams = {CopyAsNothing}},
    // demo_no_heap reaches the same report through a failing operator new.
    {.name = "heap-refused", .description = "making the heap copy finds the heap exhausted",
     .test = "heap_exhausted", .out = "empty", .err = "heap.err", .status = 1,
     .page = "heap exhausted: the heap copy cannot be made", .x = "none",
     .seams = {HeapExhausted}},
    {.name = "program-error", .description = "the run throws an exception that is not a Failure",
     .test = "program_error", .out = "empty", .err = "program-error.err", .status = 1,
     .routine = [] { throw std::runtime_error("unexpected"); }},
    {.name = "not-exception", .description = "the run throws a value that is not a std::exception",
     .test = "not_an_exception", .out = "empty", .err = "not-exception.err", .status = 1,
     .routine = [] { throw 42; }},
    {.name = "empty-message", .description = "the run throws a Failure without a message",
     .test = "empty_message", .out = "empty", .err = "empty-message.err", .status = 1,
     .routine = [] { throw Main::Failure(Main::Failure::Kind::kConstraint, ""); }},
    {.name = "long-message", .description = "the run throws an exception whose text (300 characters) is longer than a report takes",
     .test = "long_message_cut", .out = "empty", .err = "long-message.err", .status = 1,
     .routine = ThrowLongText},
    {.name = "no-line-end", .description = "the run writes the label of line 1 and returns: shutdown ends the line",
     .test = "no_line_end_ended_by_shutdown", .out = "no-line-end.out", .err = "empty", .status = 0,
     .routine = [] { Main::Write(Main::kLabels[0]); }},
    {.name = "hostile-fpu", .description = "the run as shipped, started from a wrong floating-point mode",
     .test = "hostile_fpu_at_start", .out = "complete.out", .err = "empty", .status = 0,
     .hostile_fpu = true},
});
// clang-format on

const std::span<const Run> kRuns = kTable;

const Run* Find(std::string_view name) noexcept {
  const auto run = std::find_if(kRuns.begin(), kRuns.end(),
                                [name](const Run& candidate) { return candidate.name == name; });
  return run == kRuns.end() ? nullptr : &*run;
}

int RunInFrame(const Run& run) noexcept {
  if (run.hostile_fpu) {
    // x86: 24-bit precision, round toward zero, traps unmasked; elsewhere
    // rounding toward zero.
    Platform::SetHostileFloatingPoint();
  }
  if (run.routine != nullptr) {
    return Main::RunInFrame(run.routine);
  }
  running = &run;
  return Main::RunInFrame([] { Main::main(running->seams); });
}

}  // namespace Runs
