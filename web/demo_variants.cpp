// The program frame over the demonstration routine, with the run's seams set so
// that a test can reach each failure path as a process. The first argument
// names the variant (kVariants below); the shipped shapes-demo has no such
// switch. Without a known variant it writes its usage, the list of
// variants, to standard error and exits with status 2.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "main/failure.hpp"
#include "main/frame.hpp"
#include "main/main.hpp"
#include "main/output.hpp"
#include "platform/platform.hpp"
#include "platform/test_hooks.hpp"

namespace {

class DerivedCircle : public Shapes::Circle {
 public:
  using Circle::Circle;
};

Main::ShapeHandle CopyAsObject(const Shapes::Circle& circle) {
  return std::make_unique<const Objects::Object>(Objects::BasePart(circle));
}
Main::ShapeHandle CopyAsPoint(const Shapes::Circle& circle) {
  return std::make_unique<const Shapes::Point>(circle.X, circle.Y);
}
Main::ShapeHandle CopyAsRectangle(const Shapes::Circle& circle) {
  return std::make_unique<const Shapes::Rectangle>(circle.X, circle.Y, Objects::Object(0.0F, 0.0F));
}
Main::ShapeHandle CopyAsDerivedCircle(const Shapes::Circle& circle) {
  return std::make_unique<const DerivedCircle>(circle, circle.Radius);
}

void MainWithSeams(Main::ShapeHandle (*copy)(const Shapes::Circle&),
                   void (*after_line5)(Main::ShapeHandle&) = nullptr) {
  Main::Seams seams;
  seams.copy_to_heap = copy;
  seams.after_line5 = after_line5;
  Main::main(seams);
}

struct Variant {
  std::string_view name;
  std::string_view description;  // one line of the usage text
  Main::Routine routine;
};

constexpr Variant kVariants[] = {
    {"complete", "the run as shipped", Main::main},
    {"tag-object", "the heap copy is an Object: line 6's tag check fails",
     [] { MainWithSeams(CopyAsObject); }},
    {"tag-point", "the heap copy is a Point: line 6's tag check fails",
     [] { MainWithSeams(CopyAsPoint); }},
    {"tag-rectangle", "the heap copy is a Rectangle: line 6's tag check fails",
     [] { MainWithSeams(CopyAsRectangle); }},
    {"derived-circle", "the heap copy is of a kind derived from Circle: it passes",
     [] { MainWithSeams(CopyAsDerivedCircle); }},
    {"access", "the shape handle is emptied after line 5: the access check fails",
     [] { MainWithSeams(Main::CopyToHeap, [](Main::ShapeHandle& handle) { handle.reset(); }); }},
    {"access-line5", "the shape handle is empty before line 5: line 5's access check fails",
     [] { MainWithSeams([](const Shapes::Circle&) { return Main::ShapeHandle{}; }); }},
    // demo_no_heap reaches the same report through a failing operator new.
    {"heap-refused", "making the heap copy finds the heap exhausted",
     [] {
       MainWithSeams([](const Shapes::Circle&) -> Main::ShapeHandle { throw std::bad_alloc(); });
     }},
    {"program-error", "the run throws an exception that is not a Failure",
     [] { throw std::runtime_error("unexpected"); }},
    {"not-exception", "the run throws a value that is not a std::exception", [] { throw 42; }},
    {"empty-message", "the run throws a Failure without a message",
     [] { throw Main::Failure(Main::Failure::Kind::kConstraint, ""); }},
    {"long-message",
     "the run throws an exception whose text (300 characters) is longer than a report takes",
     [] {
       std::string text;
       for (int i = 0; i < 30; ++i) {
         text += "0123456789";
       }
       throw std::runtime_error(text);
     }},
    {"no-line-end", "the run writes the label of line 1 and returns: shutdown ends the line",
     [] { Main::Write(Main::kLabels[0]); }},
    {"hostile-fpu", "the run as shipped, started from a wrong floating-point mode", Main::main},
};

// The usage text's descriptions start two columns after the longest name.
constexpr std::size_t kDescriptionColumn = [] {
  std::size_t longest = 0;
  for (const Variant& variant : kVariants) {
    longest = std::max(longest, variant.name.size());
  }
  return longest + 2;
}();
constexpr std::array<char, kDescriptionColumn> kSpaces = [] {
  std::array<char, kDescriptionColumn> spaces{};
  spaces.fill(' ');
  return spaces;
}();

void WriteError(std::string_view text) {
  (void)Platform::WriteRaw(Platform::Stream::kError, text.data(), text.size());
}

// The usage text, with the program's own line ends so that its bytes are the
// same on every system.
void WriteUsage() {
  Platform::InitStreams();
  WriteError("usage: demo_variants VARIANT");
  WriteError(Platform::kLineEnd);
  WriteError("Runs the program frame over the demonstration run, changed as VARIANT says:");
  WriteError(Platform::kLineEnd);
  for (const Variant& variant : kVariants) {
    WriteError("  ");
    WriteError(variant.name);
    WriteError({kSpaces.data(), kDescriptionColumn - variant.name.size()});
    WriteError(variant.description);
    WriteError(Platform::kLineEnd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view name = argc == 2 ? argv[1] : "";
  for (const Variant& variant : kVariants) {
    if (variant.name == name) {
      if (name == "hostile-fpu") {
        // x86: 24-bit precision, round toward zero, traps unmasked; elsewhere
        // rounding toward zero.
        Platform::SetHostileFloatingPoint();
      }
      return Main::RunInFrame(variant.routine);
    }
  }
  WriteUsage();
  return 2;
}
