/*
 * Reads a tool's arguments into options and operands, or into an answer for help, version or a
 * wrong command line, and carries that answer out. ScanCommandLine walks the arguments once and
 * hands each option to TakeOption, which may use up the next argument as its value.
 * AnswerCommandLine then writes the usage or version through an OutputSink, or the problem to
 * standard error.
 */
#include "ToolCommandLine.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <optional>
#include <ostream>

#include "OutputSink.h"
#include "classlib/core/TerminalText.h"

namespace {

// "-x" and "--all" are options, while "-", "-5" and "x" are not; "--" passes here too, and
// ScanCommandLine treats it apart.
bool IsOption(std::string_view arg) noexcept {
  return arg.size() > 1 && arg[0] == '-' &&
         (arg[1] == '-' || std::isalpha(static_cast<unsigned char>(arg[1])) != 0);
}

CommandLineAnswer TakesNoValue(std::string_view option) {
  return WrongCommandLine(std::string(option) + " takes no value");
}

// The options every tool takes: a request for its usage or its version.
std::optional<CommandLineAnswer::Kind> AskedOfEveryTool(std::string_view name) noexcept {
  if (name == "--help" || name == "-h") return CommandLineAnswer::Kind::Help;
  if (name == "--version") return CommandLineAnswer::Kind::Version;
  return std::nullopt;
}

// Takes the option `arg`, and its value from the arguments at `next` when it has none after
// "=", into `options`; gives the answer instead when the option asks for one or is wrong.
std::optional<CommandLineAnswer> TakeOption(std::string_view arg, std::span<const char* const> args,
                                            std::size_t& next, std::span<const KnownOption> known,
                                            std::vector<GivenOption>& options) {
  // Only the first "=" splits: "--out=a=b" gives the name "--out" and the value "a=b".
  const std::size_t equals = arg.find('=');
  const bool valueAttached = equals != std::string_view::npos;
  const std::string_view name = arg.substr(0, equals);
  // Help and version are checked before `known`, so a tool's own list cannot take over those
  // names.
  if (const auto asked = AskedOfEveryTool(name)) {
    if (valueAttached) return TakesNoValue(name);
    return CommandLineAnswer{*asked, {}};
  }
  const auto found = std::find_if(known.begin(), known.end(),
                                  [&](const KnownOption& option) { return option.name == name; });
  if (found == known.end()) return WrongCommandLine("unknown option " + std::string(name));
  if (!found->takesValue) {
    if (valueAttached) return TakesNoValue(name);
    options.push_back({found->name, {}});
  } else if (valueAttached) {
    options.push_back({found->name, arg.substr(equals + 1)});
  } else if (next < args.size()) {
    options.push_back({found->name, args[next++]});
  } else {
    return WrongCommandLine(std::string(name) + " needs a value");
  }
  return std::nullopt;
}

}  // namespace

CommandLineAnswer WrongCommandLine(std::string problem) {
  return {CommandLineAnswer::Kind::Wrong, std::move(problem)};
}

std::variant<ScannedCommandLine, CommandLineAnswer> ScanCommandLine(
    std::span<const char* const> args, std::span<const KnownOption> known) {
  // Names are views into `known` and values views into the arguments, so the result must not
  // outlive either of them.
  ScannedCommandLine scanned;
  bool optionsEnded = false;
  for (std::size_t next = 0; next < args.size();) {
    const std::string_view arg = args[next++];
    // After "--", every argument is an operand, a second "--" included.
    if (optionsEnded || !IsOption(arg)) {
      scanned.operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (auto answer = TakeOption(arg, args, next, known, scanned.options)) {
      // The first answer stops the scan, and later arguments are never looked at.
      return std::move(*answer);
    }
  }
  return scanned;
}

int AnswerCommandLine(const ToolInfo& tool, const CommandLineAnswer& answer, OutputSink& out) {
  if (answer.kind == CommandLineAnswer::Kind::Wrong) {
    ReportProblem(tool.name, answer.problem);
    std::cerr << "Try '" << tool.name << " --help'.\n";
    return kToolUsage;
  }
  // Help and version go through the sink, so a write that fails, even one reported only on
  // closing, gives status 1.
  std::ostream stream(&out);
  if (answer.kind == CommandLineAnswer::Kind::Help) {
    stream << tool.usage;
  } else {
    stream << tool.name << ' ' << MAZE_VERSION << '\n';
  }
  if (out.Finish()) return kToolDone;
  ReportProblem(tool.name, out.FailureLine());
  return kToolFailed;
}

void ReportProblem(std::string_view tool, std::string_view line) {
  std::cerr << tool << ": " << TerminalLine(line) << '\n';
}
