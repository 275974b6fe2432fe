#include "trace/trace.hpp"

#include <algorithm>
#include <new>
#include <span>
#include <typeinfo>
#include <vector>

#include "main/failure.hpp"
#include "objects/objects.hpp"
#include "platform/platform.hpp"
#include "runs/runs.hpp"
#include "shapes/shapes.hpp"
#include "trace/recording.hpp"
#include "trace/worksheet.hpp"

namespace Trace {
namespace {

using Main::Failure;

// What each line's value is called on the worksheet.
constexpr std::array<std::string_view, Main::kLabels.size()> kResultNames = {
    "Distance", "Distance", "Area", "Area", "Area", "Circumference"};

// A formula in words, and the names of the values it rounds to single on
// the way to its result.
struct Formula {
  std::string_view words;
  std::span<const std::string_view> singles;
};

constexpr std::array<std::string_view, 1> kDistanceSingles = {"s"};
constexpr std::array<std::string_view, 2> kRectangleSingles = {"d1", "d2"};

constexpr Formula kDistance = {
    "X * X + Y * Y in extended precision, rounded to single, then its square root, rounded to "
    "single",
    kDistanceSingles};
constexpr Formula kCircleArea = {
    "pi * Radius * Radius in extended precision, rounded to single once", {}};
constexpr Formula kRectangleArea = {
    "|d1 * d2|, with d1 = X - Corner.X and d2 = Y - Corner.Y each rounded to single first, the "
    "product in extended precision, rounded to single once",
    kRectangleSingles};
constexpr Formula kCircumference = {"2 pi * Radius in extended precision, rounded to single once",
                                    {}};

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

// The names of the shapes' fields and of the formulas' constants.
void Name(Naming& naming, const Objects::Object& shape) {
  naming.Add(shape.X, "X");
  naming.Add(shape.Y, "Y");
  if (const auto* rectangle = Objects::As<Shapes::Rectangle>(&shape)) {
    naming.Add(rectangle->Corner.X, "Corner.X");
    naming.Add(rectangle->Corner.Y, "Corner.Y");
  }
  if (const auto* circle = Objects::As<Shapes::Circle>(&shape)) {
    naming.Add(circle->Radius, "Radius");
  }
}

// X as a line finds it: what it holds, in words, and which Area its
// virtual call reaches.
struct Held {
  bool empty = true;
  std::string kind;                  // "Circle", "Point", ... ("a " goes before it)
  std::string words;                 // what X holds
  std::string area;                  // which Area X.Area() reaches
  const Formula* formula = nullptr;  // that Area's formula; null: Object's own
};

Held HeldBy(const Objects::Object* x) {
  Held held;
  if (x == nullptr) {
    return held;
  }
  held.empty = false;
  const std::string at = Pair(x->X, x->Y);
  const Objects::Object& object = *x;
  if (const auto* circle = Objects::As<Shapes::Circle>(x)) {
    held.kind = typeid(object) == typeid(Shapes::Circle) ? "Circle" : "kind derived from Circle";
    held.words = Join({"X holds a ", held.kind, ", centre ", at, ", radius ",
                       Worksheet::Exact(circle->Radius), ": the heap copy of the circle as built"});
    held.area = Join({"Area is virtual: the call reaches Circle's Area: ", kCircleArea.words});
    held.formula = &kCircleArea;
  } else if (const auto* rectangle = Objects::As<Shapes::Rectangle>(x)) {
    held.kind = "Rectangle";
    held.words = Join({"X holds a Rectangle from ", at, " to its Corner ",
                       Pair(rectangle->Corner.X, rectangle->Corner.Y)});
    held.area =
        Join({"Area is virtual: the call reaches Rectangle's Area: ", kRectangleArea.words});
    held.formula = &kRectangleArea;
  } else {
    held.kind = Objects::Is<Shapes::Point>(*x) ? "Point" : "plain Object";
    held.words = Join({"X holds a ", held.kind, " at ", at, ": a position, no radius"});
    held.area =
        "Area is virtual: the call reaches Object's own Area, which gives +0 for a bare "
        "position: no arithmetic";
  }
  return held;
}

// The access check of X's narrowing, in words: false, with how the program
// stops, when X is empty.
bool AccessChecked(Worksheet& sheet, const Held& x, const std::optional<Failure>& failure) {
  if (x.empty) {
    sheet.Say("the access check failed: X is empty");
    sheet.Say(Stopped(*failure));
    return false;
  }
  sheet.Say(Join({"the access check passed: X is not empty. ", x.words}));
  return true;
}

// What the run had when it wrote its lines.
struct Run {
  const Main::RunShapes& shapes;
  const Held& x_at_line5;
  const Held& x_at_line6;
  const std::optional<Failure>& failure;  // the failure of the line that got no number
};

// Says which code line `line` ran and why; returns the formula whose steps
// follow, or null when there are none.
const Formula* Narrate(Worksheet& sheet, std::size_t line, const LineRecord& record,
                       const Run& run) {
  const Main::RunShapes& shapes = run.shapes;
  switch (line) {
    case 0:
      sheet.Say(Join({"point.Distance(): the point P ", Pair(shapes.point.X, shapes.point.Y),
                      " is a Point, which keeps Object's Distance: ", kDistance.words}));
      return &kDistance;
    case 1:
      sheet.Say(Join({"circle.Distance(): the circle, rebuilt from its Object part ",
                      Pair(shapes.circle.X, shapes.circle.Y), " with radius ",
                      Worksheet::Exact(shapes.circle.Radius),
                      ", is a Circle, which keeps Object's Distance: ", kDistance.words}));
      return &kDistance;
    case 2:
      sheet.Say(Join(
          {"circle.Area(): the circle is a Circle, so Circle's Area runs: ", kCircleArea.words}));
      return &kCircleArea;
    case 3:
      sheet.Say(Join({"rectangle.Area(): the rectangle from ",
                      Pair(shapes.rectangle.X, shapes.rectangle.Y), " to its Corner ",
                      Pair(shapes.rectangle.Corner.X, shapes.rectangle.Corner.Y),
                      " is a Rectangle, so Rectangle's Area runs: ", kRectangleArea.words}));
      return &kRectangleArea;
    case 4: {
      const Held& x = run.x_at_line5;
      sheet.Say("X.Area(): X, the shape handle, is typed Object.");
      if (!AccessChecked(sheet, x, run.failure)) {
        return nullptr;
      }
      sheet.Say(x.area);
      if (x.formula == nullptr) {
        sheet.Say(Join({"Area = ", Worksheet::Show(record.number.value())}));
      }
      return x.formula;
    }
    default: {
      const Held& x = run.x_at_line6;
      sheet.Say("X.Circumference() after narrowing X to Circle:");
      if (!AccessChecked(sheet, x, run.failure)) {
        return nullptr;
      }
      if (!record.number) {
        sheet.Say(Join({"the tag check failed: a ", x.kind, " is not in the family of Circle"}));
        sheet.Say(Stopped(*run.failure));
        return nullptr;
      }
      sheet.Say(Join({"the tag check passed: a ", x.kind,
                      " is in the family of Circle. Circumference: ", kCircumference.words}));
      return &kCircumference;
    }
  }
}

}  // namespace

std::vector<TraceRun> PageRuns() {
  std::vector<TraceRun> runs;
  for (const Runs::Run& run : Runs::kRuns) {
    if (!run.page.empty()) {
      runs.push_back({run.name, run.description, run.seams});
    }
  }
  return runs;
}

std::optional<TraceRun> FindPageRun(std::string_view name) {
  const std::vector<TraceRun> runs = PageRuns();
  const auto run = std::find_if(runs.begin(), runs.end(), [name](const TraceRun& candidate) {
    return candidate.name == name;
  });
  return run == runs.end() ? std::nullopt : std::optional<TraceRun>(*run);
}

std::array<LineTrace, Main::kLabels.size()> TraceLines(const TraceRun& run) {
  std::array<LineTrace, Main::kLabels.size()> traces;
  std::vector<Worksheet> sheets(traces.size(), Worksheet("  "));
  for (std::size_t line = 0; line < traces.size(); ++line) {
    traces[line].text = Join({run.name, " run, line ", std::to_string(line + 1), ": ",
                              Heading(Main::kLabels[line]), Platform::kLineEnd});
  }

  std::optional<Main::RunShapes> shapes;
  try {
    shapes = Main::BuildShapes(run.seams);
  } catch (const std::bad_alloc&) {
    for (std::size_t line = 0; line < traces.size(); ++line) {
      sheets[line].Say(
          Join({"not reached: making X, the heap copy of the circle, found the heap exhausted "
                "before line 1; the program stops with ",
                Main::KindName(Failure::Kind::kStorage),
                ", reported on standard error, exit status 1"}));
      sheets[line].Say("output: nothing");
      traces[line].text += sheets[line].Text();
    }
    return traces;
  }

  Naming naming;
  Name(naming, shapes->point);
  Name(naming, shapes->circle);
  Name(naming, shapes->rectangle);
  if (shapes->x) {
    Name(naming, *shapes->x);
  }
  naming.Add(Shapes::kPi, "pi");
  naming.Add(Shapes::kTwoPi, "2pi");

  const Held x_at_line5 = HeldBy(shapes->x.get());
  std::optional<Failure> failure;
  std::vector<LineRecord> lines;
  {
    Recording recording;
    try {
      Main::WriteLines(*shapes, run.seams);
    } catch (const Failure& caught) {
      failure = caught;
    }
    lines = recording.Lines();
  }
  const Held x_at_line6 = HeldBy(shapes->x.get());
  const Run what{*shapes, x_at_line5, x_at_line6, failure};

  for (std::size_t line = 0; line < traces.size(); ++line) {
    Worksheet& sheet = sheets[line];
    if (line >= lines.size()) {
      sheet.Say(Join({"not reached: the program stopped at line ", std::to_string(lines.size())}));
      sheet.Say("output: nothing");
    } else if (const LineRecord& record = lines[line]; record.number) {
      const Formula* formula = Narrate(sheet, line, record, what);
      sheet.Steps(record, naming,
                  formula != nullptr ? formula->singles : std::span<const std::string_view>{},
                  kResultNames[line]);
      const std::string written = sheet.Fixed2(kResultNames[line], *record.number);
      sheet.Say(Join({"output: ", Main::kLabels[line], written}));
      traces[line].value = record.number;
    } else {
      (void)Narrate(sheet, line, record, what);
      sheet.Say(Join({"output: ", Main::kLabels[line], "(no value; the frame ends the line)"}));
    }
    traces[line].text += sheet.Text();
  }
  return traces;
}

}  // namespace Trace
