#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "ToolCommandLine.h"

namespace {

constexpr KnownOption kOptions[] = {{"--flag"}, {"--file", true}};

// The scan written out as one text: each option as name=value (or the name alone), each
// operand in brackets, or the answer instead of a run.
std::string Scanned(const std::vector<const char*>& args) {
  const auto scanned = ScanCommandLine(args, kOptions);
  if (const auto* answer = std::get_if<CommandLineAnswer>(&scanned)) {
    switch (answer->kind) {
      case CommandLineAnswer::Kind::Help:
        return "help";
      case CommandLineAnswer::Kind::Version:
        return "version";
      case CommandLineAnswer::Kind::Wrong:
        return "wrong: " + answer->problem;
    }
  }
  std::string text;
  const auto& [options, operands] = std::get<ScannedCommandLine>(scanned);
  for (const GivenOption& option : options) {
    text.append(option.name);
    if (option.name == "--file") text.append("=").append(option.value);
    text += ' ';
  }
  for (const std::string_view operand : operands) text.append("[").append(operand).append("]");
  return text;
}

TEST(ScanCommandLine, ReadsTheCommandLineAsPeopleWriteIt) {
  struct Case {
    std::vector<const char*> args;
    std::string scanned;
  };
  const std::vector<Case> cases = {
      {{"a", "--flag", "b"}, "--flag [a][b]"},
      {{"--file", "x.svg", "a"}, "--file=x.svg [a]"},
      {{"--file=x.svg", "a"}, "--file=x.svg [a]"},
      {{"--file=a=b"}, "--file=a=b "},
      {{"--file="}, "--file= "},
      {{"--file", "-"}, "--file=- "},  // a value is the next argument, whatever it is
      {{"--file", "--flag"}, "--file=--flag "},
      {{"-", "-3", "-0x1F", "-$5", "- 5"}, "[-][-3][-0x1F][-$5][- 5]"},  // no options
      {{"--", "--flag", "-h", "--"}, "[--flag][-h][--]"},
      {{"a", "--", "--file"}, "[a][--file]"},
      {{"--help"}, "help"},
      {{"a", "-h", "--unknown"}, "help"},  // read in order: help comes first
      {{"--version", "--help"}, "version"},
      {{"--unknown", "--help"}, "wrong: unknown option --unknown"},
      {{"-x"}, "wrong: unknown option -x"},
      {{"--fla"}, "wrong: unknown option --fla"},
      {{"--flag=yes"}, "wrong: --flag takes no value"},
      {{"a", "--file"}, "wrong: --file needs a value"},
      {{"--help=x"}, "wrong: --help takes no value"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Scanned(c.args), c.scanned) << testing::PrintToString(c.args);
}

}  // namespace
