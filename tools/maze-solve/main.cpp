// maze-solve: the maze command without the window, for terminals, scripts and tests.

#include <malloc.h>

#include <iostream>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <variant>

#include "MazePicture.h"
#include "PictureOutput.h"
#include "SolveArguments.h"
#include "SolveOutcome.h"

namespace {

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
  const auto pictureError = DrawPicture(request, outcome);
  WriteText(request, outcome);
  if (outcome.error) std::cerr << "maze-solve: " << ErrorLine(*outcome.error) << '\n';
  if (pictureError) std::cerr << "maze-solve: " << *pictureError << '\n';
  std::cout.flush();
  return outcome.error || pictureError ? kToolFailed : kToolDone;
}
