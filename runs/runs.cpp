#include "runs/runs.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>

#include "main/failure.hpp"
#include "platform/test_hooks.hpp"

namespace Runs {
namespace {

class DerivedCircle : public Shapes::Circle {
 public:
  using Circle::Circle;
};

// The routines that runs.json names: what the frame runs instead of the run.
void ThrowRuntimeError(Main::Output& /*output*/) { throw std::runtime_error("unexpected"); }

void ThrowInt(Main::Output& /*output*/) { throw 42; }

void ThrowEmptyFailure(Main::Output& /*output*/) {
  throw Main::Failure(Main::Failure::Kind::kConstraint, "");
}

void ThrowLongText(Main::Output& /*output*/) {
  std::string text;
  for (int i = 0; i < 30; ++i) {
    text += "0123456789";
  }
  throw std::runtime_error(text);
}

void WriteFirstLabel(Main::Output& output) { output.Write(Main::kLines[0].label); }

// The widest text the number format writes, on a line of its own.
void WriteWidestNumber(Main::Output& output) {
  output.WriteNumber(-std::numeric_limits<float>::max());
  output.WriteLineEnd();
}

const auto kTable = std::to_array<Run>({
#include "runs/table.inc"
});

}  // namespace

const std::span<const Run> kRuns = kTable;

const Run* Find(std::string_view name) noexcept {
  const auto run = std::find_if(kRuns.begin(), kRuns.end(),
                                [name](const Run& candidate) { return candidate.name == name; });
  return run == kRuns.end() ? nullptr : &*run;
}

Main::ShapeHandle Seams::CopyToHeap(const Shapes::Circle& circle) const {
  const HeapCopy& copy = run_.heap_copy;
  const Position at = copy.at.value_or(Position{circle.X, circle.Y});
  switch (copy.kind) {  // GCOVR_EXCL_BR_LINE: no value outside the enum
    case Kind::kProgram:
      return Main::CopyToHeap(circle);
    case Kind::kObject:
      return std::make_unique<const Objects::Object>(at.x, at.y);
    case Kind::kPoint:
      return std::make_unique<const Shapes::Point>(at.x, at.y);
    case Kind::kRectangle:
      return std::make_unique<const Shapes::Rectangle>(
          at.x, at.y, Objects::Object(copy.corner.x, copy.corner.y));
    case Kind::kDerivedCircle:
      return std::make_unique<const DerivedCircle>(at.x, at.y, circle.Radius);
    case Kind::kNone:
      return {};
    case Kind::kRefused:
      throw std::bad_alloc();
  }
  return {};  // GCOVR_EXCL_LINE: no Kind reaches it
}

void Seams::AfterLine(std::size_t line, Main::ShapeHandle& x) const {
  if (line == run_.empty_x_after_line) {
    x.reset();
  }
}

void Call(const Run& run, Main::Output& output) {
  if (run.routine != nullptr) {
    run.routine(output);
  } else {
    Main::main(output, Seams(run));
  }
}

int RunInFrame(const Run& run) noexcept {
  if (run.hostile_fpu) {
    // x86: 24-bit precision, round toward zero, traps unmasked; elsewhere
    // rounding toward zero.
    Platform::SetHostileFloatingPoint();
  }
  return Main::RunInFrame([&run](Main::Output& output) { Call(run, output); });
}

}  // namespace Runs
