// What tests of start-up need of the floating-point units beyond
// InitFloatingPoint (platform.hpp): which units the program controls, their
// raw registers, the mode start-up loads, and a mode unlike it to start from.
// Only tests, the failure runs and platform/fpu.cpp, which defines these,
// include this header; the program itself never disturbs the mode.
#pragma once

#include <cstdint>

namespace Platform {

// Whether the program sets the control registers of the x86 floating-point
// units (x87 and SSE) itself: on x86 with GCC or Clang, whose inline
// assembly reaches them. Elsewhere only the standard floating-point
// environment (<cfenv>) is touched. fpu.cpp tests the same macros
// (a constant cannot choose which functions are compiled).
#if defined(__x86_64__) || defined(__i386__)
inline constexpr bool kX86FloatingPoint = true;
#else
inline constexpr bool kX86FloatingPoint = false;
#endif

// Whether the floating-point environment is fixed: WebAssembly computes in
// round to nearest with no traps and has no other mode, so <cfenv> refuses
// every other rounding there (fesetround returns nonzero) and nothing can
// disturb the shape arithmetic's mode.
#if defined(__wasm__)
inline constexpr bool kFixedFloatingPoint = true;
#else
inline constexpr bool kFixedFloatingPoint = false;
#endif

// The raw control registers of the x86 floating-point units, in the
// hardware's own layout.
struct FloatingPointControl {
  std::uint16_t x87;  // the x87 control word
  std::uint32_t sse;  // MXCSR
};

// The mode the shape arithmetic is defined in: x87 in 64-bit precision,
// round to nearest, every exception masked; SSE in round to nearest, every
// exception masked, no flush to zero.
inline constexpr FloatingPointControl kShapeArithmeticControl{0x037F, 0x1F80};

// The registers themselves: defined only where kX86FloatingPoint holds.
[[nodiscard]] FloatingPointControl GetFloatingPointControl() noexcept;
void SetFloatingPointControl(FloatingPointControl control) noexcept;

// For tests of start-up: a mode unlike InitFloatingPoint's. On x86 the x87
// unit in 24-bit precision, both units rounding toward zero, invalid
// operation, division by zero and overflow unmasked; elsewhere rounding
// toward zero (<cfenv> has no portable way to unmask traps), except where
// kFixedFloatingPoint holds: there the mode stays as it is.
void SetHostileFloatingPoint() noexcept;

}  // namespace Platform
