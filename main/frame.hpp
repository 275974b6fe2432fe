// The program frame: everything in the process around the demonstration
// routine. Start-up (floating-point mode, standard streams), one call of the
// routine with standard output handed to it, shutdown (end an unfinished
// output line), and the failure report ("\r\nraised KIND : message\r\n" on
// standard error) with exit status 1.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "main/failure.hpp"
#include "main/output.hpp"

namespace Main {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

// A callable that a Routine refers to: called as const with the output, and
// not a function already (a captureless lambda converts to one).
template <class Callable>
concept RoutineCallable = std::is_invocable_v<const Callable&, Output&> &&
    !std::is_convertible_v<const Callable&, void (*)(Output&)>;

// What the frame calls: a function of the output, or a reference to any
// callable of it (a lambda with what it needs), which must outlive the
// Routine. Neither form allocates.
class Routine {
 public:
  // cppcheck-suppress noExplicitConstructor ; a function is a routine
  Routine(void (*function)(Output&)) noexcept  // NOLINT(google-explicit-constructor)
      : function_(function) {}
  template <RoutineCallable Callable>
  // cppcheck-suppress noExplicitConstructor ; a callable is a routine
  Routine(const Callable& callable) noexcept  // NOLINT(google-explicit-constructor)
      : context_(std::addressof(callable)), call_(&Call<Callable>) {}

  void operator()(Output& output) const {
    if (call_ == nullptr) {
      function_(output);
    } else {
      call_(context_, output);
    }
  }

 private:
  template <class Callable>
  static void Call(const void* context, Output& output) {
    (*static_cast<const Callable*>(context))(output);
  }

  void (*function_)(Output&) = nullptr;
  const void* context_ = nullptr;
  void (*call_)(const void*, Output&) = nullptr;
};

// Calls `routine` with `output` and turns whatever leaves it into the
// failure to report: a Failure as it is, std::bad_alloc as STORAGE_ERROR
// "heap exhausted", any other std::exception as PROGRAM_ERROR with its
// what(), anything else as PROGRAM_ERROR without a message. Nothing when the
// routine returns.
[[nodiscard]] std::optional<Failure> CallRoutine(const Routine& routine, Output& output) noexcept;

// Runs the whole process around `routine` and returns the exit status: 0
// after a complete run, 1 after a failure (CallRoutine), which is reported
// on standard error. The program calls it once. Each call is a whole
// start-up (floating-point mode and streams set again) with a standard
// output of its own at column 1, so a test may call it several times in one
// process, one call at a time; nothing is restored on return.
int RunInFrame(const Routine& routine) noexcept;

}  // namespace Main
