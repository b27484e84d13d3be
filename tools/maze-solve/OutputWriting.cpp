/*
 * Sends a finished picture or replay page to standard output or to a file, and turns a failed file
 * write into a problem that can also serve as the run's JSON error.
 */
#include "OutputWriting.h"

#include "classlib/core/CodePage.h"
#include "classlib/core/FileWriting.h"

SolveError OutputProblem::AsError() const {
  // Both texts come from outside the program, UTF-8 or a name's bytes, and are converted to the
  // code page for the error.
  return SolveError{"EOutputError", OutsideTextToCp1252(failure), OutsideTextToCp1252(reason)};
}

std::optional<OutputProblem> WriteOutput(std::string_view content, std::string_view what,
                                         const std::string& target, std::ostream& standardOutput) {
  // For "-", failures are left to the sink behind the stream to report, so no problem is returned
  // here.
  if (target == "-") {
    standardOutput.write(content.data(), static_cast<std::streamsize>(content.size()));
    standardOutput.flush();
    return std::nullopt;
  }
  if (auto error = WriteWholeFile(target, content)) {
    return OutputProblem{"cannot write " + std::string(what) + " to " + target, std::move(*error)};
  }
  return std::nullopt;
}
