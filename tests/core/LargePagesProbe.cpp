// Says each time it starts, asks for large pages as the programs do, then prints the C
// library's settings it ended up with.

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "classlib/core/LargePages.h"

int main(int /*argc*/, char* argv[]) {
  ::write(STDOUT_FILENO, "start\n", 6);  // unbuffered: a restart drops what is buffered
  RestartWithLargePages(argv);
  const char* const tunables = std::getenv("GLIBC_TUNABLES");
  std::cout << (tunables != nullptr ? tunables : "(none)") << '\n';
  return 0;
}
