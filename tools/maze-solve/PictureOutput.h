#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Writes the picture where --svg asked for it: to `standardOutput` for "-", else into the named
// file, created or replaced. Gives the error line for standard error when it cannot be written;
// a file left half written is removed, so no broken picture stays behind.
std::optional<std::string> WritePicture(std::string_view picture, const std::string& target,
                                        std::ostream& standardOutput);
