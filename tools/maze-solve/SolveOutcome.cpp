/*
 * Runs the maze command for maze-solve and turns what it left into output. RunCommand catches any
 * exception the command raises and keeps it, through PresentException, as a SolveError, so the
 * text the boxes got before the failure stays usable. Solve runs it with the outcome's own memos.
 * WriteJson, ErrorLine and CauseLine then put the outcome into UTF-8 for standard output and
 * standard error.
 */
#include "SolveOutcome.h"

#include "JsonText.h"
#include "classlib/core/CodePage.h"
#include "classlib/core/ErrorDisplay.h"
#include "classlib/core/Exceptions.h"
#include "maze/MazeCommand.h"

void RunCommand(const SolveRequest& request, TextBox& mazeBox, TextBox& markBox, TextBox& reportBox,
                SolveOutcome& outcome) {
  try {
    const bool draws = request.picture || request.replay;
    // A null pointer asks the command to keep nothing: the grids only when a picture or page is
    // wanted, the recording only for a page.
    RunMazeCommand(FileName::FromCommandLine(request.fileName), request.rowsText, request.colsText,
                   mazeBox, markBox, reportBox, draws ? &outcome.searched : nullptr,
                   request.replay ? &outcome.recording : nullptr);
  } catch (...) {
    PresentException(std::current_exception(), [&](const Exception& error) {
      // Only an EFOpenError gives a cause; every other error gets an empty one, which WriteJson
      // and CauseLine read as none.
      const auto* fileError = dynamic_cast<const EFOpenError*>(&error);
      outcome.error = SolveError{std::string(error.ClassName()), error.Message(),
                                 fileError != nullptr ? fileError->Cause() : std::string()};
    });
  }
}

SolveOutcome Solve(const SolveRequest& request) {
  SolveOutcome outcome;
  RunCommand(request, outcome.maze, outcome.marks, outcome.report, outcome);
  return outcome;
}

void WriteJson(const SolveOutcome& outcome, std::ostream& out) {
  std::string json = "{\"maze\": ";
  // The texts' sizes plus room for the keys; escaping can still make the string grow.
  json.reserve(outcome.maze.View().size() + outcome.marks.View().size() +
               outcome.report.View().size() + 256);
  AppendJsonString(json, outcome.maze.View());
  json += ", \"marks\": ";
  AppendJsonString(json, outcome.marks.View());
  json += ", \"report\": ";
  // An empty report box is written as null, not as an empty string.
  if (outcome.HasReport()) {
    AppendJsonString(json, outcome.report.View());
  } else {
    json += "null";
  }
  json += ", \"error\": ";
  if (outcome.error) {
    json += "{\"class\": ";
    AppendJsonString(json, outcome.error->className);
    json += ", \"message\": ";
    AppendJsonString(json, outcome.error->message);
    if (!outcome.error->cause.empty()) {
      json += ", \"cause\": ";
      AppendJsonString(json, outcome.error->cause);
    }
    json += '}';
  } else {
    json += "null";
  }
  json += "}\n";
  out << json;
}

std::string ErrorLine(const SolveError& error) { return Cp1252ToUtf8(ErrorBoxText(error.message)); }

std::optional<std::string> CauseLine(const SolveError& error) {
  if (error.cause.empty()) return std::nullopt;
  return Cp1252ToUtf8(error.cause);
}
