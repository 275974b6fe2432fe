#include "trace/recording.hpp"

#include <string>

namespace Trace {
namespace {

Recording* current = nullptr;

}  // namespace

Recording::Recording() : previous_(Arithmetic::Recorded::Listen(this)) { current = this; }

Recording::~Recording() {
  Arithmetic::Recorded::Listen(previous_);
  current = nullptr;
}

Recording* Recording::Current() noexcept { return current; }

void Recording::Write(std::string_view text) {
  LineRecord& line = lines_.emplace_back();
  line.label = text;
  line.first = next_;
}

void Recording::WriteNumber(float value) {
  if (!lines_.empty()) {
    lines_.back().number = value;
  }
}

int Recording::Widened(const float& source) {
  if (!lines_.empty()) {
    lines_.back().values.push_back({&source, source, {}, 0, 0, {}, {}, Arithmetic::X87{source}});
  }
  return next_++;
}

int Recording::Computed(Arithmetic::Operation operation, const Arithmetic::Recorded& a,
                        const Arithmetic::Recorded* b, Arithmetic::X87 result) {
  if (!lines_.empty()) {
    lines_.back().values.push_back({nullptr, 0.0F, operation, a.id(), b != nullptr ? b->id() : 0,
                                    a.value(), b != nullptr ? b->value() : Arithmetic::X87{},
                                    result});
  }
  return next_++;
}

void Recording::Rounded(const Arithmetic::Recorded& a, float result) {
  if (!lines_.empty()) {
    lines_.back().roundings.push_back({a.id(), a.value(), result, next_});
  }
}

}  // namespace Trace
