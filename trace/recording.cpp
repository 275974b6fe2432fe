/*
 * Appends each step that Recorded reports to the line's values or roundings and returns the
 * entry's place there, by which later steps name it.
 */
#include "trace/recording.hpp"

namespace Trace {

Recording::Recording(LineRecord& line) : line_(line), previous_(Recorded::Listen(this)) {}

// Recordings that overlap must end in the reverse order of their start, or the wrong listener is
// put back.
Recording::~Recording() { Recorded::Listen(previous_); }

int Recording::Widened(const float& source) {
  line_.values.push_back({&source, 0, source, {}, 0, 0, {}, {}, Arithmetic::Extended{source}});
  // Counted after the push: the first value is 1, at index 0, which leaves 0 for values made
  // unheard.
  return static_cast<int>(line_.values.size());
}

int Recording::Rewidened(const Single& single) {
  line_.values.push_back({nullptr,
                          single.rounding,
                          single.value,
                          {},
                          0,
                          0,
                          {},
                          {},
                          Arithmetic::Extended{single.value}});
  return static_cast<int>(line_.values.size());
}

int Recording::Computed(Operation operation, const Recorded& a, const Recorded* b,
                        Arithmetic::Extended result) {
  // A root of value 3 stores a = 3 and b = 0; Worksheet::Steps finds nothing to work out for 0.
  line_.values.push_back({nullptr, 0, 0.0F, operation, a.id(), b != nullptr ? b->id() : 0,
                          a.value(), b != nullptr ? b->value() : Arithmetic::Extended{}, result});
  return static_cast<int>(line_.values.size());
}

int Recording::Rounded(const Recorded& a, float result) {
  line_.roundings.push_back({a.id(), a.value(), result});
  return static_cast<int>(line_.roundings.size());
}

}  // namespace Trace
