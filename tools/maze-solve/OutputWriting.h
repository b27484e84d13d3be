#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Writes `content` (the picture, the replay page) where an option asked for it: to
// `standardOutput` for "-", else into the named file, created or replaced. Gives the error line
// for standard error, naming `what` was written, when it cannot be written; a file left half
// written is removed, so nothing broken stays behind.
std::optional<std::string> WriteOutput(std::string_view content, std::string_view what,
                                       const std::string& target, std::ostream& standardOutput);
