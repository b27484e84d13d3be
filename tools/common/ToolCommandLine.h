#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class OutputSink;

// The exit statuses the tools share: done, failed, and a wrong command line.
inline constexpr int kToolDone = 0;
inline constexpr int kToolFailed = 1;
inline constexpr int kToolUsage = 2;

// A tool's name and its usage, as --help prints it.
struct ToolInfo {
  std::string_view name;
  std::string_view usage;
};

// An option a tool takes, "--json" or "--svg" say, and whether a value goes with it.
struct KnownOption {
  std::string_view name;
  bool takesValue = false;
};

// An option as the command line gave it, with its value when it takes one.
struct GivenOption {
  std::string_view name;
  std::string_view value;
};

struct ScannedCommandLine {
  std::vector<GivenOption> options;  // in the order given
  std::vector<std::string_view> operands;
};

// What a command line asks for instead of a run: the usage, the version, or nothing the tool
// can take, with what is wrong.
struct CommandLineAnswer {
  enum class Kind { Help, Version, Wrong };
  Kind kind;
  std::string problem;
};

CommandLineAnswer WrongCommandLine(std::string problem);

// Reads a command line as people expect it: an option begins with "--", or with "-" and a
// letter; its value follows "=" or comes as the next argument, whatever that begins with.
// "--" ends the options. Anything else, "-" and negative numbers among them, is an operand.
// Every tool takes "--help" (or "-h") and "--version"; `known` lists its other options.
std::variant<ScannedCommandLine, CommandLineAnswer> ScanCommandLine(
    std::span<const char* const> args, std::span<const KnownOption> known);

// Answers: the usage or "<name> <version>" on standard output, exit status 0 (1 when it
// cannot be written); or "<name>: <problem>" and "Try '<name> --help'." on standard error,
// exit status 2.
int AnswerCommandLine(const ToolInfo& tool, const CommandLineAnswer& answer, OutputSink& out);

// Writes "<name>: <line>" on standard error, every control character in it escaped.
void ReportProblem(std::string_view tool, std::string_view line);
