// maze-solve: the maze command without the window, for terminals, scripts and tests.

#include <iostream>
#include <new>
#include <optional>
#include <variant>

#include "MazePicture.h"
#include "OutputWriting.h"
#include "ReplayPage.h"
#include "SolveArguments.h"
#include "SolveOutcome.h"
#include "ToolArguments.h"
#include "classlib/core/MemoryReuse.h"
#include "classlib/core/StandardStreams.h"

namespace {

// Makes and writes what `target` asks for, when it asks and the run ended without error; gives
// the error line when it could not be made or written.
template <typename Make>
std::optional<std::string> WriteMade(const std::optional<std::string>& target,
                                     const SolveOutcome& outcome, std::string_view what,
                                     Make make) {
  if (!target || !outcome.searched) return std::nullopt;
  try {
    return WriteOutput(make(*outcome.searched), what, *target, std::cout);
  } catch (const std::bad_alloc&) {
    return "not enough memory to make " + std::string(what);
  }
}

std::optional<std::string> DrawPicture(const SolveRequest& request, const SolveOutcome& outcome) {
  return WriteMade(request.picture, outcome, "the picture", MazePicture);
}

std::optional<std::string> WriteReplay(const SolveRequest& request, const SolveOutcome& outcome) {
  return WriteMade(request.replay, outcome, "the replay page", [&](const SearchedMaze& searched) {
    return ReplayPage(searched, outcome.recording.Steps(), request.fileName);
  });
}

void WriteText(const SolveRequest& request, const SolveOutcome& outcome) {
  if (!request.TextOnStandardOutput()) return;  // the picture or the page takes it alone
  if (request.json) {
    WriteJson(outcome, std::cout);
  } else {
    WritePlain(outcome, std::cout);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  KeepFreedMemoryForReuse();
  UseBinaryStandardStreams();
  std::ios::sync_with_stdio(false);
  const ToolArguments arguments(argc, argv);
  const auto parsed = ParseSolveArguments(arguments.View());
  if (const auto* usage = std::get_if<UsageError>(&parsed)) {
    return ReportUsage("maze-solve", kSolveUsage, *usage);
  }
  const auto& request = std::get<SolveRequest>(parsed);

  const SolveOutcome outcome = Solve(request);
  const auto pictureError = DrawPicture(request, outcome);
  const auto replayError = WriteReplay(request, outcome);
  WriteText(request, outcome);
  if (outcome.error) std::cerr << "maze-solve: " << ErrorLine(*outcome.error) << '\n';
  for (const auto& writeError : {pictureError, replayError}) {
    if (writeError) std::cerr << "maze-solve: " << *writeError << '\n';
  }
  std::cout.flush();
  return outcome.error || pictureError || replayError ? kToolFailed : kToolDone;
}
