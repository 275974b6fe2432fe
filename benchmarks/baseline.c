/* The floor for the whole-process comparison: the same bytes in the same
 * unbuffered writes (each line's label, its number and its line end), from a
 * minimal statically linked C program. The build writes the pieces into
 * baseline_output.h from tests/expected/complete.out. */
#include <string.h>
#include <unistd.h>

#include "baseline_output.h"

static const char* const kPieces[] = {SHAPES_OUTPUT_PIECES};

int main(void) {
  for (size_t i = 0; i < sizeof kPieces / sizeof kPieces[0]; ++i) {
    if (write(1, kPieces[i], strlen(kPieces[i])) < 0) {
      return 1;
    }
  }
  return 0;
}
