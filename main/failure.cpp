#include "main/failure.hpp"

#include <algorithm>

namespace Main {

Failure::Failure(Kind kind, std::string_view message) noexcept
    : kind_(kind), length_(std::min(message.size(), kMaxMessage)), text_{} {
  std::copy_n(message.data(), length_, text_.data());
}

std::string_view KindName(Failure::Kind kind) noexcept {
  switch (kind) {
    case Failure::Kind::kConstraint:
      return "CONSTRAINT_ERROR";
    case Failure::Kind::kStorage:
      return "STORAGE_ERROR";
    case Failure::Kind::kDevice:
      return "DEVICE_ERROR";
    case Failure::Kind::kProgram:
      return "PROGRAM_ERROR";
  }
  return "PROGRAM_ERROR";
}

}  // namespace Main
