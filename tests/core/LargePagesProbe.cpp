// Says each time it starts, asks for large pages as the programs do, then prints the C
// library's settings it ended up with.

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "classlib/core/LargePages.h"

int main(int /*argc*/, char* argv[]) {
  // Unbuffered: a restart drops whatever is buffered.
  if (::write(STDOUT_FILENO, "start\n", 6) != 6) return 1;
  RestartWithLargePages(argv);
  const char* const tunables = std::getenv("GLIBC_TUNABLES");
  std::cout << (tunables != nullptr ? tunables : "(none)") << '\n';
  return 0;
}
