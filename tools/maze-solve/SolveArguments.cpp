/*
 * Turns maze-solve's arguments into a SolveRequest, or into the answer for a wrong command line.
 * ScanCommandLine first splits the arguments into options and operands by the known options. Each
 * option is then taken into the request in the order given. Only after all options are taken are
 * the operand count and the clashes on standard output checked, so a bad option is told first. The
 * sizes are then turned into the code page, while the file name keeps the bytes it was given.
 */
#include "SolveArguments.h"

#include <string_view>

#include "classlib/core/CodePage.h"

namespace {

constexpr KnownOption kSolveOptions[] = {{"--json"}, {"--svg", true}, {"--replay", true}};

std::string InCodePage(std::string_view argument) { return OutsideTextToCp1252(argument); }

// Takes one option into the request; gives what is wrong with it, if anything.
std::optional<CommandLineAnswer> Take(const GivenOption& option, SolveRequest& request) {
  if (option.name == "--json") {
    request.json = true;
    return std::nullopt;
  }
  if (option.value.empty()) {
    return WrongCommandLine(std::string(option.name) +
                            " needs a file name, or - for standard output");
  }
  (option.name == "--svg" ? request.picture : request.replay) = std::string(option.value);
  return std::nullopt;
}

// What cannot go together on standard output.
std::optional<CommandLineAnswer> ClashOnStandardOutput(const SolveRequest& request) {
  if (request.PictureOnStandardOutput() && request.ReplayOnStandardOutput()) {
    return WrongCommandLine("--svg - and --replay - cannot both go to standard output");
  }
  // Text that is not on standard output means exactly one of the picture or the page is on it, as
  // the check above rules out both. The message names that one.
  if (request.json && !request.TextOnStandardOutput()) {
    return WrongCommandLine(std::string("--json and ") +
                            (request.PictureOnStandardOutput() ? "--svg -" : "--replay -") +
                            " cannot both go to standard output");
  }
  return std::nullopt;
}

}  // namespace

std::variant<SolveRequest, CommandLineAnswer> ParseSolveArguments(
    std::span<const char* const> args) {
  auto scanned = ScanCommandLine(args, kSolveOptions);
  if (auto* answer = std::get_if<CommandLineAnswer>(&scanned)) return std::move(*answer);
  const auto& [options, operands] = std::get<ScannedCommandLine>(scanned);
  SolveRequest request;
  for (const GivenOption& option : options) {
    if (auto problem = Take(option, request)) return std::move(*problem);
  }
  if (operands.size() != 3) return WrongCommandLine("expected FILE ROWS COLS");
  if (auto clash = ClashOnStandardOutput(request)) return std::move(*clash);
  request.fileName = std::string(operands[0]);
  request.rowsText = InCodePage(operands[1]);
  request.colsText = InCodePage(operands[2]);
  return request;
}
