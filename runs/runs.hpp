// The runs: the program frame over the run, as shipped or changed so that
// each failure path can be reached as a process. The one table of them,
// kRuns, is where each run is named and described and where what it must
// write is said: demo_variants runs them and lists them in its usage, the
// trace explains those the web page offers, the page offers them, and the
// build makes a process test of each (cmake/ShapesRuns.cmake reads the
// table's text: keep each field a string or number as the others are; page
// and x, and the code after them, may be left out).
#pragma once

#include <span>
#include <string_view>

#include "main/frame.hpp"
#include "main/main.hpp"

namespace Runs {

struct Run {
  std::string_view name;         // demo_variants NAME; the page's ?variant=NAME
  std::string_view description;  // its line in the usage texts
  std::string_view test;         // its process test: frame.TEST
  std::string_view out;          // what it writes: files of tests/expected/
  std::string_view err;
  int status;                       // its exit status
  std::string_view page = {};       // its title on the web page; empty: not offered there
  std::string_view x = {};          // what X is in the page's drawing of it
  Main::Seams seams = {};           // the run with these seams, unless...
  Main::Routine routine = nullptr;  // ...this is set: the frame runs it instead
  bool hostile_fpu = false;         // the frame starts from a wrong floating-point mode
};

extern const std::span<const Run> kRuns;

// The run named `name`, or nullptr.
[[nodiscard]] const Run* Find(std::string_view name) noexcept;

// Runs `run` in the program frame and returns the exit status.
int RunInFrame(const Run& run) noexcept;

}  // namespace Runs
