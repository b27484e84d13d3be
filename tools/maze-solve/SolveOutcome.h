#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "SearchRecording.h"
#include "SolveArguments.h"
#include "classlib/core/MemoText.h"
#include "maze/MazeCommand.h"

// An error as maze-solve reports it: the exception's class, its message and, for a file that
// cannot be opened, why (all in the code page, as the class library holds them).
struct SolveError {
  std::string className;
  std::string message;
  std::string cause = {};  // empty when the error tells none
};

// The three boxes after one run of the maze command, and the error that ended it, if any.
struct SolveOutcome {
  MemoText maze;
  MemoText marks;
  MemoText report;
  std::optional<SolveError> error;
  // The grids and the trail after the search, kept when a picture or a replay page was asked
  // for and the run ended without error.
  std::optional<SearchedMaze> searched;
  // Every step of the search, when a replay page was asked for.
  SearchRecording recording;

  bool HasReport() const { return !report.View().empty(); }
};

// Runs the maze command once with the given boxes. Keeps in `outcome` the error that ended the
// run, if any, and what the request asks for besides the text: the grids and the trail for a
// picture or a replay page, the search's steps for a replay page. The outcome's own boxes are
// left alone.
void RunCommand(const SolveRequest& request, TextBox& mazeBox, TextBox& markBox, TextBox& reportBox,
                SolveOutcome& outcome);

// Runs the maze command once with the outcome's three boxes in memory, the report box empty.
SolveOutcome Solve(const SolveRequest& request);

// {"maze": ..., "marks": ..., "report": ... or null, "error": null or {"class", "message"} and
// "cause" when the error tells one}, each text exactly as its box holds it, decoded from the code
// page into UTF-8.
void WriteJson(const SolveOutcome& outcome, std::ostream& out);

// The error as the error box would show it, full-stop rule applied, in UTF-8: for standard
// error, through ReportProblem, which escapes what a terminal must not be given.
std::string ErrorLine(const SolveError& error);

// The error's cause for a line of its own on standard error, in UTF-8; none when it tells none.
std::optional<std::string> CauseLine(const SolveError& error);
