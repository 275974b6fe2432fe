#include "main/frame.hpp"

#include <array>
#include <cstddef>
#include <exception>
#include <new>
#include <optional>
#include <string_view>

#include "main/failure.hpp"
#include "platform/platform.hpp"

namespace Main {
namespace {

constexpr std::string_view kRaised = "raised ";
constexpr std::string_view kMessageSeparator = " : ";
constexpr std::size_t kReportSize = 256;
// The longest report fits, so the report is never cut: its message is cut at
// Failure::kMaxMessage before.
static_assert(Platform::kLineEnd.size() + kRaised.size() + kLongestKindName +
                      kMessageSeparator.size() + Failure::kMaxMessage + Platform::kLineEnd.size() <=
                  kReportSize,
              "a report of the longest kind name and message does not fit its buffer");

// The report goes out in one write; if standard error refuses it there is
// nowhere left to say so, and the exit status still tells.
void ReportFailure(const Failure& failure) noexcept {
  std::array<char, kReportSize> report;
  char* cursor = report.data();
  const char* const end = report.data() + report.size() - Platform::kLineEnd.size();
  AppendText(cursor, end, Platform::kLineEnd);
  AppendText(cursor, end, kRaised);
  AppendText(cursor, end, KindName(failure.kind()));
  if (!failure.message().empty()) {
    AppendText(cursor, end, kMessageSeparator);
    AppendText(cursor, end, failure.message());
  }
  AppendText(cursor, end + Platform::kLineEnd.size(), Platform::kLineEnd);
  (void)Platform::WriteRaw(Platform::Stream::kError, report.data(),
                           static_cast<std::size_t>(cursor - report.data()));
}

// Shutdown: ends an unfinished output line, once. A refusal here is the
// failure to report only when the run itself ended well.
void Shutdown(StandardOutput& output, std::optional<Failure>& failure) noexcept {
  if (output.AtLineStart()) {
    return;
  }
  try {
    output.WriteLineEnd();
  } catch (const Failure& refused) {  // GCOVR_EXCL_BR_LINE: WriteLineEnd throws only Failure
    if (!failure) {
      failure = refused;
    }
  }
}

}  // namespace

std::optional<Failure> CallRoutine(const Routine& routine, Output& output) noexcept {
  try {
    routine(output);
    return std::nullopt;
  } catch (const Failure& failure) {
    return failure;
  } catch (const std::bad_alloc&) {
    return Failure(Failure::Kind::kStorage, "heap exhausted");
  } catch (const std::exception& error) {
    return Failure(Failure::Kind::kProgram, error.what());
  } catch (...) {
    return Failure(Failure::Kind::kProgram, "");
  }
}

int RunInFrame(const Routine& routine) noexcept {
  Platform::InitFloatingPoint();
  Platform::InitStreams();

  StandardOutput output;
  std::optional<Failure> failure = CallRoutine(routine, output);
  Shutdown(output, failure);
  if (!failure) {
    return kExitSuccess;
  }
  ReportFailure(*failure);
  return kExitFailure;
}

}  // namespace Main
