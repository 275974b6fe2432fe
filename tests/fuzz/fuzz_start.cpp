// Start-up shared by the fuzzers: the shape arithmetic and the oracles
// assume the program's floating-point mode, so every fuzzer sets it first,
// as the program frame does.
#include "platform/platform.hpp"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  Platform::InitFloatingPoint();
  return 0;
}
