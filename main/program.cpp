// shapes-demo: runs the demonstration routine inside the program frame.
// Arguments, input and environment are not used.
#include "main/frame.hpp"
#include "main/main.hpp"

int main() { return Main::RunInFrame(Main::main); }
