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
    } else if (arg == "--svg") {
      if (++i == args.size())
        return UsageError{"--svg needs a file name, or - for standard output"};
      request.picture = args[i];  // handed to the file system as given, like any file name here
    } else if (arg == "--help" || arg == "-h") {
      return UsageError{};
    } else {
      return UsageError{"unknown option " + std::string(arg)};
    }
  }
  if (texts.size() != 3) return UsageError{"expected FILE ROWS COLS"};
  if (request.json && request.PictureOnStandardOutput()) {
    return UsageError{"--json and --svg - cannot both go to standard output"};
  }
  request.fileName = std::move(texts[0]);
  request.rowsText = std::move(texts[1]);
  request.colsText = std::move(texts[2]);
  return request;
}
