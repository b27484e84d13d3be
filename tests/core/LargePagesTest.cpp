#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

bool SystemGivesLargePagesOnRequest() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  return std::getline(mode, line) && line.find("[madvise]") != std::string::npos;
}

// A program that asks is started once more, with the C library's other settings kept; a
// setting for large pages already given, the user's own included, stands as it is.
TEST(RestartWithLargePages, StartsOnceMoreAskingForLargePagesKeepingOtherSettings) {
  const bool restarts = SystemGivesLargePagesOnRequest();
  struct Case {
    std::string tunables;  // empty: none given
    std::string output;
  };
  const std::vector<Case> cases = {
      {"", restarts ? "start\nstart\nglibc.malloc.hugetlb=1\n" : "start\n(none)\n"},
      {"glibc.malloc.check=0", restarts
                                   ? "start\nstart\nglibc.malloc.check=0:glibc.malloc.hugetlb=1\n"
                                   : "start\nglibc.malloc.check=0\n"},
      {"glibc.malloc.hugetlb=0", "start\nglibc.malloc.hugetlb=0\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin"};
    if (!c.tunables.empty()) environment.push_back("GLIBC_TUNABLES=" + c.tunables);
    const ProgramRun run = RunProgram(LARGE_PAGES_PROBE, {}, &environment);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, c.output) << c.tunables;
  }
}

}  // namespace
