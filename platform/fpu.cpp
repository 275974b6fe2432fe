// Floating-point control, the same on every OS. On x86 the x87 and SSE
// control registers (MXCSR needs SSE, which every x86 target of this program
// has); on other CPUs, which have no x87 unit, the standard floating-point
// environment.
#include <cfenv>

#include "platform/platform.hpp"
#include "platform/test_hooks.hpp"

namespace Platform {

#if defined(__x86_64__) || defined(__i386__)  // the registers themselves

FloatingPointControl GetFloatingPointControl() noexcept {
  FloatingPointControl control{};
  __asm__ volatile("fnstcw %0" : "=m"(control.x87));
  __asm__ volatile("stmxcsr %0" : "=m"(control.sse));
  return control;
}

// Both registers are loaded directly on every OS. msvcrt's _controlfp is no
// help: on x86-64 it ignores the precision field, where 64-bit Windows starts
// the x87 unit at 53-bit precision, and it never sets MXCSR on i386.
void InitFloatingPoint() noexcept { SetFloatingPointControl(kShapeArithmeticControl); }

void SetFloatingPointControl(FloatingPointControl control) noexcept {
  // Clear pending x87 exceptions first: unmasking one that is pending would
  // trap at the next x87 instruction.
  __asm__ volatile("fnclex");
  __asm__ volatile("fldcw %0" : : "m"(control.x87));
  __asm__ volatile("ldmxcsr %0" : : "m"(control.sse));
}

// x87: precision 24 bits, round toward zero, invalid/zero-divide/overflow
// unmasked. MXCSR: round toward zero, the same three unmasked.
void SetHostileFloatingPoint() noexcept { SetFloatingPointControl({0x0C72, 0x7900}); }

#else

// No x87 unit: the shape arithmetic uses the software extended type and no
// floating-point instruction. The standard environment still starts in round
// to nearest with no traps (non-stop mode), the mode the program assumes.
void InitFloatingPoint() noexcept {
  std::fenv_t previous;
  (void)std::feholdexcept(&previous);
  (void)std::fesetround(FE_TONEAREST);
}

// The standard environment's rounding mode is all there is to disturb
// portably. WebAssembly's <cfenv> refuses it (kFixedFloatingPoint).
void SetHostileFloatingPoint() noexcept { (void)std::fesetround(FE_TOWARDZERO); }

#endif

}  // namespace Platform
