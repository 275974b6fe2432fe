// The runs: the program frame over the run, as shipped or changed so that
// each failure path can be reached as a process. The one table of them is
// runs/runs.json (cmake/ShapesRuns.cmake says its fields), from which the
// build makes kRuns, the process tests frame.*, and the web page's runs:
// demo_runs runs them and lists them in its usage, shapes-trace explains
// them, the page offers those with a page title.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "main/frame.hpp"
#include "main/main.hpp"

namespace Runs {

struct Position {
  float x;
  float y;
};

// What X holds: the program's heap copy (Main::CopyToHeap), a shape of
// another kind, nothing, or what making it finds: the heap exhausted
// (std::bad_alloc).
enum class Kind { kProgram, kObject, kPoint, kRectangle, kDerivedCircle, kNone, kRefused };

// X as a run makes it: of `kind`; a shape at `at` (the circle's position
// when none), a Rectangle with its Corner at `corner`, a kind derived from
// Circle with the circle's radius.
struct HeapCopy {
  Kind kind = Kind::kProgram;
  std::optional<Position> at = {};
  Position corner = {0.0F, 0.0F};
};

struct Run {
  std::string_view name;         // demo_runs NAME; the page's ?run=NAME
  std::string_view description;  // its line in the usage texts
  std::string_view test;         // its process test: frame.TEST
  std::string_view out;          // what it writes: files of tests/expected/
  std::string_view err;
  int status;                          // its exit status
  std::string_view page = {};          // its title on the web page; empty: not offered there
  HeapCopy heap_copy = {};             // what X holds
  std::size_t empty_x_after_line = 0;  // X is emptied after this line (0: never)
  void (*routine)(Main::Output& output) = nullptr;  // set: the frame runs it instead
  bool hostile_fpu = false;  // the frame starts from a wrong floating-point mode
};

extern const std::span<const Run> kRuns;

// The run named `name`, or nullptr.
[[nodiscard]] const Run* Find(std::string_view name) noexcept;

// The seams that make `run` (one without a routine).
class Seams final : public Main::Seams {
 public:
  explicit Seams(const Run& run) noexcept : run_(run) {}

  [[nodiscard]] Main::ShapeHandle CopyToHeap(const Shapes::Circle& circle) const override;
  void AfterLine(std::size_t line, Main::ShapeHandle& x) const override;

 private:
  const Run& run_;
};

// Runs `run` on `output`: its routine, or Main::main with its seams.
void Call(const Run& run, Main::Output& output);

// Runs `run` in the program frame and returns the exit status.
int RunInFrame(const Run& run) noexcept;

}  // namespace Runs
