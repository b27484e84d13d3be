// maze-solve: the maze command without the window, for terminals, scripts and tests.

#include <iostream>
#include <new>
#include <optional>
#include <variant>

#include "MazePicture.h"
#include "OutputSink.h"
#include "OutputWriting.h"
#include "PlainOutput.h"
#include "ReplayPage.h"
#include "SolveArguments.h"
#include "SolveOutcome.h"
#include "ToolArguments.h"
#include "classlib/core/FileWriting.h"
#include "classlib/core/StandardStreams.h"

namespace {

// The text for people goes out as the command writes it, so that it is never held whole; the
// outcome's own boxes stay empty.
SolveOutcome RunWithPlainText(const SolveRequest& request, std::ostream& out) {
  SolveOutcome outcome;
  PlainOutput plain(out);
  RunCommand(request, plain.MazeBox(), plain.MarkBox(), plain.ReportBox(), outcome);
  plain.Finish(outcome.error.has_value());
  return outcome;
}

// Makes and writes what `target` asks for, when it asks and the run ended without error; gives
// the problem when it could not be made or written.
template <typename Make>
std::optional<OutputProblem> WriteMade(const std::optional<std::string>& target,
                                       const SolveOutcome& outcome, std::string_view what,
                                       std::ostream& standardOutput, Make make) {
  if (!target || !outcome.searched) return std::nullopt;
  try {
    return WriteOutput(make(*outcome.searched), what, *target, standardOutput);
  } catch (const std::bad_alloc&) {
    return OutputProblem{"not enough memory to make " + std::string(what)};
  }
}

std::optional<OutputProblem> DrawPicture(const SolveRequest& request, const SolveOutcome& outcome,
                                         std::ostream& out) {
  return WriteMade(request.picture, outcome, "the picture", out, MazePicture);
}

std::optional<OutputProblem> WriteReplay(const SolveRequest& request, const SolveOutcome& outcome,
                                         std::ostream& out) {
  const FileName maze = FileName::FromCommandLine(request.fileName);
  std::optional<std::string_view> mazeName;
  if (!maze.IsStandardInput()) mazeName = maze.Name();
  return WriteMade(request.replay, outcome, "the replay page", out,
                   [&](const SearchedMaze& searched) {
                     std::string page = ReplayPage(searched, outcome.recording.Steps(), mazeName);
                     if (const auto note = LargeReplayPageNote(page.size())) {
                       ReportProblem(kSolveTool.name, *note);
                     }
                     return page;
                   });
}

// What a file the run writes would replace and lose: the maze it reads, or the file that its
// standard output or error is written to, told before anything is read or written.
std::optional<CommandLineAnswer> ReplacesWhatTheRunUses(const SolveRequest& request) {
  for (const auto& [target, what] :
       {std::pair{request.picture, "picture"}, std::pair{request.replay, "replay page"}}) {
    if (!target || *target == "-") continue;
    const std::string replaces = std::string("the ") + what + " would replace ";
    if (WouldReplace(*target, request.fileName)) {
      return WrongCommandLine(replaces + "the maze file " + request.fileName);
    }
    if (const auto stream = OwnOutputReplaced(*target)) {
      return WrongCommandLine(replaces + "the file that standard " +
                              (*stream == StandardStream::kOutput ? "output" : "error") +
                              " is written to");
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  UseBinaryStandardStreams();
  ReserveStandardStreams();
  std::ios::sync_with_stdio(false);
  OutputSink standardOutput;
  const ToolArguments arguments(argc, argv);
  const auto parsed = ParseSolveArguments(arguments.View());
  if (const auto* answer = std::get_if<CommandLineAnswer>(&parsed)) {
    return AnswerCommandLine(kSolveTool, *answer, standardOutput);
  }
  const auto& request = std::get<SolveRequest>(parsed);
  if (const auto refused = ReplacesWhatTheRunUses(request)) {
    return AnswerCommandLine(kSolveTool, *refused, standardOutput);
  }

  std::ostream out(&standardOutput);
  // JSON shows the texts exactly as the boxes hold them, so they are kept in memory for it;
  // and so they are when the picture or the page takes standard output alone.
  const bool plainText = request.TextOnStandardOutput() && !request.json;
  SolveOutcome outcome = plainText ? RunWithPlainText(request, out) : Solve(request);
  const auto pictureProblem = DrawPicture(request, outcome, out);
  const auto replayProblem = WriteReplay(request, outcome, out);
  bool failed = outcome.error.has_value();
  if (outcome.error) {
    ReportProblem(kSolveTool.name, ErrorLine(*outcome.error));
    if (const auto cause = CauseLine(*outcome.error)) ReportProblem(kSolveTool.name, *cause);
  }
  for (const auto& problem : {pictureProblem, replayProblem}) {
    if (!problem) continue;
    ReportProblem(kSolveTool.name, problem->Line());
    // JSON has room for one error: the first.
    if (!outcome.error) outcome.error = problem->AsError();
    failed = true;
  }
  if (request.TextOnStandardOutput() && request.json) WriteJson(outcome, out);
  if (!standardOutput.Finish()) {
    ReportProblem(kSolveTool.name, standardOutput.FailureLine());
    failed = true;
  }
  return failed ? kToolFailed : kToolDone;
}
