// Output: where the run writes its lines. The run is handed one by whoever
// calls it: the program frame hands it standard output, the trace a recorder.
//
// StandardOutput writes every byte raw and unbuffered to the process's
// standard output and keeps the column, so that shutdown can end an
// unfinished line. A write the system refuses throws RefusedOutputFailure
// (main/failure.hpp); the bytes the system took before the refusal still count
// for the column.
#pragma once

#include <cstddef>
#include <string_view>

namespace Main {

class Output {
 public:
  Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  Output(Output&&) = delete;
  Output& operator=(Output&&) = delete;
  virtual ~Output() = default;

  // Writes `text` as it is: a label, or any text of the caller's.
  virtual void Write(std::string_view text) = 0;
  // Writes `value` in the number format (format/number_format.hpp).
  virtual void WriteNumber(float value) = 0;
  // Ends the current line.
  virtual void WriteLineEnd() = 0;
};

class StandardOutput final : public Output {
 public:
  // At column 1, as at the start of a process.
  StandardOutput() = default;

  // One raw, unbuffered write each. Throw Failure.
  void Write(std::string_view text) override;
  void WriteNumber(float value) override;
  void WriteLineEnd() override;  // CR LF

  // True when nothing has been written since the last line end (column 1).
  [[nodiscard]] bool AtLineStart() const noexcept { return chars_since_line_end_ == 0; }

 private:
  void WriteText(std::string_view text, bool ends_line);

  std::size_t chars_since_line_end_ = 0;  // the current column minus one
};

}  // namespace Main
