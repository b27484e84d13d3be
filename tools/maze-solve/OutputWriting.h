#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "SolveOutcome.h"

// A picture or a replay page that could not be made or written: what failed, naming what and
// where, and the system's reason when there is one (UTF-8, or the bytes of a name as given).
struct OutputProblem {
  std::string failure;
  std::string reason = {};

  // The one line for standard error.
  std::string Line() const { return reason.empty() ? failure : failure + ": " + reason; }

  // The problem as the run's error for JSON, which has no other.
  SolveError AsError() const;
};

// Writes `content` (the picture, the replay page) where an option asked for it: to
// `standardOutput` for "-", whose sink reports its own failure, else into the named file as
// WriteWholeFile writes it, so that a failure loses nothing. Gives the problem, naming `what`
// was written, when the file cannot be written.
std::optional<OutputProblem> WriteOutput(std::string_view content, std::string_view what,
                                         const std::string& target, std::ostream& standardOutput);
