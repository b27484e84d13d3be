#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "SearchRecording.h"
#include "SolveArguments.h"
#include "classlib/core/MemoText.h"
#include "maze/MazeCommand.h"

// An error as maze-solve reports it: the exception's class and its message.
struct SolveError {
  std::string className;
  std::string message;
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

// Runs the maze command once with three boxes in memory, the report box empty.
SolveOutcome Solve(const SolveRequest& request);

// Headed sections for people: the texts in UTF-8 with plain line feeds, every other control
// character escaped.
void WritePlain(const SolveOutcome& outcome, std::ostream& out);

// {"maze": ..., "marks": ..., "report": ... or null, "error": null or {"class", "message"}},
// each text exactly as its box holds it, decoded from the code page into UTF-8.
void WriteJson(const SolveOutcome& outcome, std::ostream& out);

// The error as the error box would show it, full-stop rule applied, in UTF-8: for standard
// error, through ReportProblem, which escapes what a terminal must not be given.
std::string ErrorLine(const SolveError& error);
