// The recording of a run: what the shape code computed for each line, as
// the trace's build of the run tells it. The trace builds the shape code and
// the run once more, on Arithmetic::Recorded and on an output that records
// (trace/recorded_output.cpp): the numbers are the program's own, worked by
// the program's own code, and nothing in the run is written twice.
//
// Contract:
// - While a Recording lives it is the listener of every Recorded operation
//   and the recipient of the run's output. One at a time.
// - Each label the run writes starts a line; the line gets every widening,
//   operation and rounding until the next label, and the number written,
//   if the run gets that far. Arithmetic before the first label is not
//   kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/recorded.hpp"

namespace Trace {

// One value of a line's arithmetic: a float widened to extended, or the
// result of an operation. Values are numbered from 1 in the order the code
// made them, over the whole recording; 0 is a value made while nobody
// listened.
struct Value {
  const float* source = nullptr;  // the widened float, or null for a result
  float widened = 0.0F;           // its value, when widened
  Arithmetic::Operation operation = Arithmetic::Operation::kSum;
  int a = 0;  // the operands of the operation, with their values
  int b = 0;  // (0 for one-operand operations)
  Arithmetic::X87 a_value{};
  Arithmetic::X87 b_value{};
  Arithmetic::X87 value{};
};

// A rounding to single: of value `id` (`from`), giving `single`. Values
// numbered `after` and up were made after it.
struct Rounding {
  int id = 0;
  Arithmetic::X87 from{};
  float single = 0.0F;
  int after = 0;
};

// One line: the values numbered from `first` on, in order.
struct LineRecord {
  std::string label;
  int first = 1;
  std::vector<Value> values;
  std::vector<Rounding> roundings;
  std::optional<float> number;  // the number the run wrote, if it did
};

class Recording final : public Arithmetic::Listener {
 public:
  Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
  Recording(Recording&&) = delete;
  Recording& operator=(Recording&&) = delete;
  ~Recording() override;

  [[nodiscard]] const std::vector<LineRecord>& Lines() const noexcept { return lines_; }

  // The recording that lives now, or null.
  [[nodiscard]] static Recording* Current() noexcept;

  // The run's output (main/output.hpp's calls, as the trace's build makes them).
  void Write(std::string_view text);
  void WriteNumber(float value);

  int Widened(const float& source) override;
  int Computed(Arithmetic::Operation operation, const Arithmetic::Recorded& a,
               const Arithmetic::Recorded* b, Arithmetic::X87 result) override;
  void Rounded(const Arithmetic::Recorded& a, float result) override;

 private:
  std::vector<LineRecord> lines_;
  int next_ = 1;
  Arithmetic::Listener* previous_;
};

}  // namespace Trace
