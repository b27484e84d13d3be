// maze-solve: the maze command without the window, for terminals, scripts and tests.

#include <malloc.h>

#include <iostream>
#include <limits>
#include <span>
#include <variant>

#include "SolveArguments.h"
#include "SolveOutcome.h"

int main(int argc, char* argv[]) {
  // Keep every block freed during a run for the next ones: the item list of a big maze is
  // freed just before the mark grid, the trail and the report are made, and memory handed
  // back to the system would cost a page fault for every 4 KiB when it is taken again.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  std::ios::sync_with_stdio(false);
  const auto parsed = ParseSolveArguments(std::span<const char* const>(argv + 1, argc - 1));
  if (const auto* usage = std::get_if<UsageError>(&parsed)) {
    return ReportUsage("maze-solve", kSolveUsage, *usage);
  }
  const auto& request = std::get<SolveRequest>(parsed);

  const SolveOutcome outcome = Solve(request);
  if (request.json) {
    WriteJson(outcome, std::cout);
  } else {
    WritePlain(outcome, std::cout);
  }
  if (outcome.error) std::cerr << "maze-solve: " << ErrorLine(*outcome.error) << '\n';
  std::cout.flush();
  return outcome.error ? kToolFailed : kToolDone;
}
