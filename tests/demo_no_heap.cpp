// The shipped run inside the program frame, in a process whose heap refuses
// every allocation through operator new: the heap copy cannot be made.
#include <new>

#include "main/frame.hpp"
#include "main/main.hpp"

void* operator new(std::size_t) { throw std::bad_alloc(); }
void operator delete(void*) noexcept {}
void operator delete(void*, std::size_t) noexcept {}

int main() { return Main::RunInFrame(Main::main); }
