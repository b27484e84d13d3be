#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "LargePages.h"

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kLargePagesSetting = "glibc.malloc.hugetlb=1";

// Whether the system gives large pages to memory that asks for them, and only then: when it
// gives them to all memory anyway, or never, there is nothing to ask for.
bool LargePagesOnRequest() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  return std::getline(mode, line) && line.find("[madvise]") != std::string::npos;
}

}  // namespace

void RestartWithLargePages(char* argv[]) {
  const char* const set = std::getenv(kTunables);
  const std::string tunables = set != nullptr ? set : "";
  if (tunables.find("glibc.malloc.hugetlb") != std::string::npos || !LargePagesOnRequest()) {
    return;
  }
  const std::string restartWith =
      tunables.empty() ? kLargePagesSetting : tunables + ":" + kLargePagesSetting;
  if (::setenv(kTunables, restartWith.c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  // The new start failed: the program goes on as it was started.
  if (set != nullptr) {
    ::setenv(kTunables, tunables.c_str(), 1);
  } else {
    ::unsetenv(kTunables);
  }
}
