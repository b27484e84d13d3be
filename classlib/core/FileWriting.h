#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writes `data` as the whole content of the file `name`, made or emptied first. The name is
// handed to the system as a program's arguments come from it (see CommandLineArguments).
// Gives none when every byte reached the file, otherwise the system's reason in UTF-8. A
// regular file left half-written is removed; a device or a pipe is left as it is.
std::optional<std::string> WriteWholeFile(const std::string& name, std::string_view data);
