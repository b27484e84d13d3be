#include "SolveArguments.h"

#include <string_view>
#include <vector>

#include "classlib/core/CodePage.h"

namespace {

bool IsOption(std::string_view arg) { return arg.starts_with("--") || arg == "-h"; }

std::string InCodePage(std::string_view argument) {
  return Utf8ToCp1252(argument).value_or(std::string(argument));
}

}  // namespace

std::variant<SolveRequest, UsageError> ParseSolveArguments(std::span<const char* const> args) {
  SolveRequest request;
  std::vector<std::string> texts;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || !IsOption(arg)) {
      texts.push_back(InCodePage(arg));
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--json") {
      request.json = true;
    } else if (arg == "--svg" || arg == "--replay") {
      if (++i == args.size()) {
        return UsageError{std::string(arg) + " needs a file name, or - for standard output"};
      }
      // Handed to the file system as given, like any file name here.
      (arg == "--svg" ? request.picture : request.replay) = args[i];
    } else if (arg == "--help" || arg == "-h") {
      return UsageError{};
    } else {
      return UsageError{"unknown option " + std::string(arg)};
    }
  }
  if (texts.size() != 3) return UsageError{"expected FILE ROWS COLS"};
  if (request.PictureOnStandardOutput() && request.ReplayOnStandardOutput()) {
    return UsageError{"--svg - and --replay - cannot both go to standard output"};
  }
  if (request.json && !request.TextOnStandardOutput()) {
    return UsageError{std::string("--json and ") +
                      (request.PictureOnStandardOutput() ? "--svg -" : "--replay -") +
                      " cannot both go to standard output"};
  }
  request.fileName = std::move(texts[0]);
  request.rowsText = std::move(texts[1]);
  request.colsText = std::move(texts[2]);
  return request;
}
