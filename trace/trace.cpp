#include "trace/trace.hpp"

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "main/failure.hpp"
#include "main/frame.hpp"
#include "objects/objects.hpp"
#include "platform/platform.hpp"
#include "shapes/shapes.hpp"
#include "trace/recorded.hpp"
#include "trace/recording.hpp"
#include "trace/worksheet.hpp"

namespace Trace {
namespace {

using Main::Failure;
using Main::Operation;
using Objects::Object;

// What the trace calls each kind of the family; a kind it does not know
// does not compile.
template <class Kind>
constexpr std::string_view NameOfKind() {
  if constexpr (std::is_same_v<Kind, Object>) {
    return "Object";
  } else if constexpr (std::is_same_v<Kind, Shapes::Point>) {
    return "Point";
  } else if constexpr (std::is_same_v<Kind, Shapes::Circle>) {
    return "Circle";
  } else {
    static_assert(std::is_same_v<Kind, Shapes::Rectangle>, "a kind the trace has no name for");
    return "Rectangle";
  }
}

// The class that declares the member function of type `Member`: its own, or
// the one it inherits.
template <class Member>
struct DeclaredBy;
template <class Class, class Result>
struct DeclaredBy<Result (Class::*)() const> {
  using Type = Class;
};

// The version of an operation that a kind runs: whose it is, whether the
// kind has its own, its formula's words, and the formula on Recorded.
struct Version {
  std::string_view owner;
  bool own = false;
  const Objects::Formula* formula = nullptr;
  float (*recorded)(const Object& shape) = nullptr;
};

template <class Kind, class Member>
Version VersionFrom(Member /*member*/, const Objects::Formula& formula,
                    float (*recorded)(const Object& shape)) {
  using Owner = typename DeclaredBy<Member>::Type;
  return {NameOfKind<Owner>(), std::is_same_v<Owner, Kind>, &formula, recorded};
}

// The version of `operation` that `Kind` runs, or nothing when Kind has no
// such operation.
template <class Kind>
std::optional<Version> VersionOf(Operation operation) {
  switch (operation) {  // GCOVR_EXCL_BR_LINE: no value outside the enum
    case Operation::kDistance:
      return VersionFrom<Kind>(&Kind::Distance, Kind::kDistance, [](const Object& shape) {
        return Kind::template DistanceOf<Recorded>(static_cast<const Kind&>(shape));
      });
    case Operation::kArea:
      return VersionFrom<Kind>(&Kind::Area, Kind::kArea, [](const Object& shape) {
        return Kind::template AreaOf<Recorded>(static_cast<const Kind&>(shape));
      });
    case Operation::kCircumference:
      if constexpr (std::is_base_of_v<Shapes::Circle, Kind>) {
        return VersionFrom<Kind>(
            &Kind::Circumference, Kind::kCircumference, [](const Object& shape) {
              return Kind::template CircumferenceOf<Recorded>(static_cast<const Kind&>(shape));
            });
      } else {
        return std::nullopt;
      }
  }
  return std::nullopt;  // GCOVR_EXCL_LINE: no Operation reaches it
}

// The kind that an operation needs a shape to be narrowed to first, or
// nothing when every Object has it.
std::optional<std::string_view> NarrowsTo(Operation operation) {
  if (operation == Operation::kCircumference) {
    return NameOfKind<DeclaredBy<decltype(&Shapes::Circle::Circumference)>::Type>();
  }
  return std::nullopt;
}

// A label as the heading of its trace: without the ": " that leads to the
// value ("Point Distance: " is headed "Point Distance").
std::string_view Heading(std::string_view label) {
  return label.substr(0, label.find_last_not_of(": ") + 1);
}

std::string Pair(float x, float y) {
  return Join({"(", Worksheet::Exact(x), ", ", Worksheet::Exact(y), ")"});
}

std::string Stopped(const Failure& failure) {
  return Join({"no value: the program stops here with ", Main::KindName(failure.kind()), " \"",
               failure.message(), "\", reported on standard error, exit status 1"});
}

// A shape as a line finds it: its kind and what it holds, in words; whether
// it is in the family of Circle; the version of the line's operation that
// it runs; the names of its fields and of the formulas' constants.
struct Seen {
  std::string kind;   // "a Circle", "a kind derived from Circle", "a Point", ...
  std::string words;  // the kind and what it holds
  bool derived = false;
  bool circle = false;
  std::optional<Version> version;
  Naming naming;
};

Seen See(const Object& shape, Operation operation) {
  Seen seen;
  const std::string at = Pair(shape.X, shape.Y);
  seen.naming.Add(shape.X, "X");
  seen.naming.Add(shape.Y, "Y");
  if (const auto* rectangle = Objects::As<Shapes::Rectangle>(&shape)) {
    seen.kind = Join({"a ", NameOfKind<Shapes::Rectangle>()});
    seen.words = Join({seen.kind, " from ", at, " to its Corner ",
                       Pair(rectangle->Corner.X, rectangle->Corner.Y)});
    seen.naming.Add(rectangle->Corner.X, "Corner.X");
    seen.naming.Add(rectangle->Corner.Y, "Corner.Y");
    seen.version = VersionOf<Shapes::Rectangle>(operation);
  } else if (const auto* circle = Objects::As<Shapes::Circle>(&shape)) {
    seen.derived = typeid(shape) != typeid(Shapes::Circle);
    seen.kind = Join({seen.derived ? "a kind derived from " : "a ", NameOfKind<Shapes::Circle>()});
    seen.words = Join({seen.kind, ", centre ", at, ", radius ", Worksheet::Exact(circle->Radius)});
    seen.circle = true;
    seen.naming.Add(circle->Radius, "Radius");
    seen.version = VersionOf<Shapes::Circle>(operation);
  } else if (Objects::Is<Shapes::Point>(shape)) {
    seen.kind = Join({"a ", NameOfKind<Shapes::Point>()});
    seen.words = Join({seen.kind, " at ", at});
    seen.version = VersionOf<Shapes::Point>(operation);
  } else {
    seen.kind = Join({"a plain ", NameOfKind<Object>()});
    seen.words = Join({seen.kind, " at ", at});
    seen.version = VersionOf<Object>(operation);
  }
  seen.naming.Add(Shapes::kPi, "pi");
  seen.naming.Add(Shapes::kTwoPi, "2pi");
  return seen;
}

// "a Circle has its own Area: ...", "a Point keeps Object's Distance: ...".
std::string VersionWords(const Seen& seen, Operation operation) {
  const Version& version = seen.version.value();
  const std::string_view name = Main::NameOf(operation);
  if (version.own && !seen.derived) {
    return Join({seen.kind, " has its own ", name, ": ", version.formula->words});
  }
  return Join({seen.kind, " keeps ", version.owner, "'s ", name, ": ", version.formula->words});
}

// A line as the run wrote it: its record, and whether it was one of the
// run's lines (written by Main::WriteLines), with the shape it measured as
// it found it (none: X was empty).
struct Line {
  LineRecord record;
  bool measured = false;
  std::optional<Seen> seen;
  const Object* shape = nullptr;
};

// The run's output as the trace keeps it: each label starts a line, and when
// the run's shapes are there, notes the shape the line measures; each number
// is the program's, worked out again by that shape's formula on Recorded.
class Recorder final : public Main::Output {
 public:
  explicit Recorder(const std::optional<Main::RunShapes>& shapes) : shapes_(shapes) {}

  void Write(std::string_view text) override {
    Line& line = lines_.emplace_back();
    line.record.label = text;
    if (shapes_) {
      const Main::Line& what = Main::kLines[lines_.size() - 1];
      line.measured = true;
      line.shape = Main::ShapeOf(what.shape, *shapes_);
      if (line.shape != nullptr) {
        line.seen = See(*line.shape, what.operation);
      }
    }
  }

  void WriteNumber(float value) override {
    if (lines_.empty()) {
      Write("");  // a number without a label: a line of its own
    }
    Line& line = lines_.back();
    line.record.number = value;
    if (!line.measured) {
      return;
    }
    float again = 0.0F;
    {
      Recording recording(line.record);
      again = line.seen.value().version.value().recorded(*line.shape);
    }
    if (std::bit_cast<std::uint32_t>(again) != std::bit_cast<std::uint32_t>(value)) {
      mismatch_ = Join({"line ", std::to_string(lines_.size()), ": the formula gives ",
                        Worksheet::Show(again), ", the program wrote ", Worksheet::Show(value)});
    }
  }

  void WriteLineEnd() override {}

  [[nodiscard]] const std::vector<Line>& Lines() const {
    if (!mismatch_.empty()) {
      throw std::logic_error(Join({"the trace cannot explain the run: ", mismatch_}));
    }
    return lines_;
  }

 private:
  const std::optional<Main::RunShapes>& shapes_;
  std::vector<Line> lines_;
  std::string mismatch_;
};

// Says what line `what` calls and why, with the checks of its shape; returns
// the formula whose steps follow, or null when the line stops.
const Objects::Formula* Narrate(Worksheet& sheet, const Main::Line& what, const Line& line,
                                const std::optional<Failure>& failure) {
  const std::string call =
      Join({Main::NameOf(what.shape), ".", Main::NameOf(what.operation), "()"});
  const std::optional<std::string_view> narrows = NarrowsTo(what.operation);
  const bool handle = what.shape == Main::Shape::kX;
  if (handle) {
    std::string typed = Join({call, ": X, the shape handle, is typed Object"});
    if (narrows) {
      typed += Join({"; ", Main::NameOf(what.operation), " is ", *narrows,
                     "'s, so X is narrowed to ", *narrows, " first"});
    }
    sheet.Say(Join({typed, "."}));
    if (!line.seen) {
      sheet.Say("the access check failed: X is empty");
      sheet.Say(Stopped(failure.value()));
      return nullptr;
    }
    sheet.Say(Join({"the access check passed: X is not empty. X holds ", line.seen->words}));
  } else {
    sheet.Say(Join({call, ": the ", Main::NameOf(what.shape), " is ", line.seen->words}));
  }
  const Seen& seen = *line.seen;
  if (narrows) {
    if (!seen.circle) {
      sheet.Say(Join({"the tag check failed: ", seen.kind, " is not in the family of ", *narrows}));
      sheet.Say(Stopped(failure.value()));
      return nullptr;
    }
    sheet.Say(Join({"the tag check passed: ", seen.kind, " is in the family of ", *narrows}));
  } else if (handle) {
    sheet.Say(Join(
        {Main::NameOf(what.operation), " is virtual: the call reaches the version of X's kind"}));
  }
  sheet.Say(VersionWords(seen, what.operation));
  return seen.version->formula;
}

// Where the run stopped, for the lines it did not reach.
std::string NotReached(std::size_t written, const std::optional<Failure>& failure) {
  if (!failure && written == 0) {
    return "not reached: the run ended before line 1";
  }
  if (!failure) {
    return Join({"not reached: the run ended after line ", std::to_string(written)});
  }
  if (written == 0) {
    return Join({"not reached: the run stopped before line 1 with ",
                 Main::KindName(failure->kind()), " \"", failure->message(),
                 "\", reported on standard error, exit status 1"});
  }
  return Join({"not reached: the program stopped at line ", std::to_string(written)});
}

LineTraces Explain(std::string_view name, const std::vector<Line>& lines,
                   const std::optional<Failure>& failure) {
  LineTraces traces;
  for (std::size_t index = 0; index < traces.size(); ++index) {
    const Main::Line& what = Main::kLines[index];
    Worksheet sheet("  ");
    LineTrace& trace = traces[index];
    trace.text = Join({name, " run, line ", std::to_string(index + 1), ": ", Heading(what.label),
                       Platform::kLineEnd});
    if (index >= lines.size()) {
      sheet.Say(NotReached(lines.size(), failure));
      sheet.Say("output: nothing");
      trace.text += sheet.Text();
      continue;
    }
    const Line& line = lines[index];
    const LineRecord& record = line.record;
    const Objects::Formula* formula = nullptr;
    if (line.measured) {
      formula = Narrate(sheet, what, line, failure);
    } else {
      sheet.Say("written by the run's own code, not by a line of the run");
    }
    if (record.number) {
      // A number the run's own code wrote is no line's operation.
      const std::string_view result =
          line.measured ? Main::NameOf(what.operation) : std::string_view("the number");
      if (formula != nullptr) {
        sheet.Steps(record, line.seen->naming, formula->singles, result);
      }
      if (record.values.empty()) {
        sheet.Say(Join({result, " = ", Worksheet::Show(*record.number)}));
      }
      const std::string written = sheet.Fixed2(result, *record.number);
      sheet.Say(Join({"output: ", record.label, written}));
      trace.value = record.number;
    } else {
      if (!line.measured && failure) {
        sheet.Say(Stopped(*failure));
      } else if (!line.measured) {
        sheet.Say("no value: the run returned after the label");
      }
      sheet.Say(Join({"output: ", record.label, "(no value; the frame ends the line)"}));
    }
    trace.text += sheet.Text();
  }
  return traces;
}

}  // namespace

LineTraces TraceLines(std::string_view name, const Main::Seams& seams) {
  std::optional<Main::RunShapes> shapes;
  Recorder recorder(shapes);
  const auto run = [&shapes, &seams](Main::Output& output) {
    shapes = Main::BuildShapes(seams);
    Main::WriteLines(*shapes, output, seams);
  };
  const std::optional<Failure> failure = Main::CallRoutine(run, recorder);
  return Explain(name, recorder.Lines(), failure);
}

LineTraces TraceLines(const Runs::Run& run) {
  if (run.routine == nullptr) {
    return TraceLines(run.name, Runs::Seams(run));
  }
  const std::optional<Main::RunShapes> none;
  Recorder recorder(none);
  const std::optional<Failure> failure = Main::CallRoutine(run.routine, recorder);
  return Explain(run.name, recorder.Lines(), failure);
}

}  // namespace Trace
