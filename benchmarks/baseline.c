/* The floor for the whole-process comparison: the same 186 bytes in the same
 * 18 unbuffered writes, from a minimal statically linked C program. */
#include <string.h>
#include <unistd.h>

static const char *const kPieces[] = {
    "Point Distance: ", "2.24", "\r\n",
    "Circle Distance: ", "11.18", "\r\n",
    "Updated Circle's Area: ", "314.16", "\r\n",
    "Rectangle Area: ", "35.00", "\r\n",
    "X Points at Original Circle. The Area: ", "86.59", "\r\n",
    "X Circumference After Narrowing: ", "32.99", "\r\n",
};

int main(void) {
  for (size_t i = 0; i < sizeof kPieces / sizeof kPieces[0]; ++i) {
    if (write(1, kPieces[i], strlen(kPieces[i])) < 0) {
      return 1;
    }
  }
  return 0;
}
