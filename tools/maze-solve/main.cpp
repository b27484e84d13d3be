// maze-solve: the maze command without the window, for terminals, scripts and tests.

#include <iostream>
#include <span>
#include <variant>

#include "SolveArguments.h"
#include "SolveOutcome.h"

namespace {

constexpr int kSolved = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

int ReportUsage(const UsageError& usage) {
  if (usage.message.empty()) {
    std::cout << kSolveUsage;
    return kSolved;
  }
  std::cerr << "maze-solve: " << usage.message << '\n' << kSolveUsage;
  return kUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::ios::sync_with_stdio(false);
  const auto parsed = ParseSolveArguments(std::span<const char* const>(argv + 1, argc - 1));
  if (const auto* usage = std::get_if<UsageError>(&parsed)) return ReportUsage(*usage);
  const auto& request = std::get<SolveRequest>(parsed);

  const SolveOutcome outcome = Solve(request);
  if (request.json) {
    WriteJson(outcome, std::cout);
  } else {
    WritePlain(outcome, std::cout);
  }
  if (outcome.error) std::cerr << "maze-solve: " << ErrorLine(*outcome.error) << '\n';
  std::cout.flush();
  return outcome.error ? kFailed : kSolved;
}
