// maze-solve: the maze command without the window, for terminals, scripts and tests.

#include <iostream>
#include <new>
#include <optional>
#include <span>
#include <variant>

#include "MazePicture.h"
#include "PictureOutput.h"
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

// Draws the picture when one was asked for and the run ended without error; gives the error
// line when it could not be drawn or written.
std::optional<std::string> DrawPicture(const SolveRequest& request, const SolveOutcome& outcome) {
  if (!request.picture || !outcome.searched) return std::nullopt;
  try {
    return WritePicture(MazePicture(*outcome.searched), *request.picture, std::cout);
  } catch (const std::bad_alloc&) {
    return "not enough memory to draw the picture";
  }
}

void WriteText(const SolveRequest& request, const SolveOutcome& outcome) {
  if (request.PictureOnStandardOutput()) return;  // standard output carries the picture alone
  if (request.json) {
    WriteJson(outcome, std::cout);
  } else {
    WritePlain(outcome, std::cout);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  std::ios::sync_with_stdio(false);
  const auto parsed = ParseSolveArguments(std::span<const char* const>(argv + 1, argc - 1));
  if (const auto* usage = std::get_if<UsageError>(&parsed)) return ReportUsage(*usage);
  const auto& request = std::get<SolveRequest>(parsed);

  const SolveOutcome outcome = Solve(request);
  const auto pictureError = DrawPicture(request, outcome);
  WriteText(request, outcome);
  if (outcome.error) std::cerr << "maze-solve: " << ErrorLine(*outcome.error) << '\n';
  if (pictureError) std::cerr << "maze-solve: " << *pictureError << '\n';
  std::cout.flush();
  return outcome.error || pictureError ? kFailed : kSolved;
}
