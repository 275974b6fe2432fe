// The recording of one line: what the shape code's formula did, step by step,
// as Recorded tells it (trace/recorded.hpp).
//
// Contract:
// - While a Recording lives it is the listener of every Recorded operation,
//   and everything the arithmetic does goes into its line. When it ends,
//   the listener it replaced listens again.
// - Values are numbered from 1 in the order the code made them; the
//   roundings to single from 1 in theirs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "trace/recorded.hpp"

namespace Trace {

// One value of a line's arithmetic: a float widened to extended, a rounding's
// result widened again, or the result of an operation.
struct Value {
  const float* source = nullptr;  // the widened float, or null
  int rounding = 0;               // the rounding whose result was widened again, or 0
  float widened = 0.0F;           // the widened value, when widened
  Operation operation = Operation::kSum;
  int a = 0;  // the operands of the operation, with their values
  int b = 0;  // (0 for one-operand operations)
  Arithmetic::Extended a_value{};
  Arithmetic::Extended b_value{};
  Arithmetic::Extended value{};
};

// A rounding to single: of value `id` (`from`), giving `single`.
struct Rounding {
  int id = 0;
  Arithmetic::Extended from{};
  float single = 0.0F;
};

// One line: its label, its values and roundings in order, and the number
// the run wrote, if it did.
struct LineRecord {
  std::string label;
  std::vector<Value> values;
  std::vector<Rounding> roundings;
  std::optional<float> number;
};

class Recording final : public Listener {
 public:
  explicit Recording(LineRecord& line);
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
  Recording(Recording&&) = delete;
  Recording& operator=(Recording&&) = delete;
  ~Recording() override;

  int Widened(const float& source) override;
  int Rewidened(const Single& single) override;
  int Computed(Operation operation, const Recorded& a, const Recorded* b,
               Arithmetic::Extended result) override;
  int Rounded(const Recorded& a, float result) override;

 private:
  LineRecord& line_;
  Listener* previous_;
};

}  // namespace Trace
