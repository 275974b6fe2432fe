// libFuzzer target: any 32-bit pattern through the number format, checked
// against the integer oracle, against the text's grammar, and for the
// buffer contract (a range one byte short is refused).
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "format/number_format.hpp"
#include "tests/format_oracle.hpp"

namespace {

// "-"? digits "." digit digit, no leading zero; or one of the three specials.
bool FollowsTheGrammar(std::string_view text) {
  if (text == "+Inf" || text == "-Inf" || text == "NaN") return true;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || point == 0 || text.size() != point + 3) return false;
  if (point > 1 && text[0] == '0') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != point && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

[[noreturn]] void Fail(const char* what, std::uint32_t bits, const std::string& got,
                       const std::string& expected) {
  std::fprintf(stderr, "%s: bits 0x%08x gave \"%s\", expected \"%s\"\n", what, bits, got.c_str(),
               expected.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return -1;
  std::uint32_t bits = 0;
  std::memcpy(&bits, data, 4);
  const float value = std::bit_cast<float>(bits);

  char buffer[Format::kFixed2MaxChars];
  const auto result = Format::FormatFixed2(buffer, buffer + sizeof buffer, value);
  const std::string text(buffer, result.ptr);
  const std::string expected = oracle::Fixed2(value);
  if (result.ec != std::errc{}) Fail("refused", bits, text, expected);
  if (text != expected) Fail("differs from the oracle", bits, text, expected);
  if (!FollowsTheGrammar(text)) Fail("breaks the grammar", bits, text, expected);

  const auto short_result = Format::FormatFixed2(buffer, buffer + text.size() - 1, value);
  if (short_result.ec != std::errc::value_too_large ||
      short_result.ptr != buffer + text.size() - 1) {
    Fail("a short range was not refused", bits, text, expected);
  }
  return 0;
}
