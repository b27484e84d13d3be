#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Writes `content` (the picture, the replay page) where an option asked for it: to
// `standardOutput` for "-", whose sink reports its own failure, else into the named file as
// WriteWholeFile writes it, so that a failure loses nothing. Gives the error line for standard
// error, naming `what` was written, when the file cannot be written.
std::optional<std::string> WriteOutput(std::string_view content, std::string_view what,
                                       const std::string& target, std::ostream& standardOutput);
