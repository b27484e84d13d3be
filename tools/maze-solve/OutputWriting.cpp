#include "OutputWriting.h"

#include "classlib/core/FileWriting.h"

std::optional<std::string> WriteOutput(std::string_view content, std::string_view what,
                                       const std::string& target, std::ostream& standardOutput) {
  if (target == "-") {
    standardOutput.write(content.data(), static_cast<std::streamsize>(content.size()));
    standardOutput.flush();
    return std::nullopt;
  }
  if (const auto error = WriteWholeFile(target, content)) {
    return "cannot write " + std::string(what) + " to " + target + ": " + *error;
  }
  return std::nullopt;
}
