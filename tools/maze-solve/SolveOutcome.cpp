#include "SolveOutcome.h"

#include <algorithm>

#include "JsonText.h"
#include "TextRuns.h"
#include "classlib/core/CodePage.h"
#include "classlib/core/ErrorDisplay.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/TerminalText.h"
#include "maze/MazeCommand.h"

namespace {

// Printable ASCII, which a terminal shows as it is.
bool IsPlainOnTerminal(char c) noexcept {
  const auto code = static_cast<unsigned char>(c);
  return code >= 0x20 && code < 0x7F;
}

// The box's text for a terminal: UTF-8, each CR LF pair a plain line feed, and every other
// control character escaped, so that nothing a file held can steer the terminal.
std::string ForTerminal(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  AppendInRuns(plain, text, IsPlainOnTerminal, [&](std::string_view rest) -> std::size_t {
    const char16_t character = Cp1252ToUnicode(static_cast<unsigned char>(rest[0]));
    if (rest.starts_with("\r\n")) {
      plain += '\n';
      return 2;
    }
    if (character == u'\n') {
      plain += '\n';
    } else if (IsControlCharacter(character)) {
      AppendEscapedControl(plain, character);
    } else {
      plain.append(Cp1252ToUtf8(rest.substr(0, 1)));
    }
    return 1;
  });
  return plain;
}

// Writes the box's text for a terminal piece by piece, so that a long text never takes a second
// copy of itself. A piece never ends between the two characters of a CR LF pair.
void WriteForTerminal(std::ostream& out, std::string_view text) {
  constexpr std::size_t kPieceLength = std::size_t{1} << 16;
  while (!text.empty()) {
    std::size_t length = std::min(kPieceLength, text.size());
    if (text[length - 1] == '\r' && length < text.size()) ++length;
    out << ForTerminal(text.substr(0, length));
    text.remove_prefix(length);
  }
}

void WriteSection(std::ostream& out, std::string_view heading, std::string_view text) {
  out << heading << ":\n";
  WriteForTerminal(out, text);
  if (!text.empty() && text.back() != '\n') out << '\n';
  out << '\n';
}

}  // namespace

SolveOutcome Solve(const SolveRequest& request) {
  SolveOutcome outcome;
  try {
    const bool draws = request.picture || request.replay;
    RunMazeCommand(FileName::FromCommandLine(request.fileName), request.rowsText, request.colsText,
                   outcome.maze, outcome.marks, outcome.report, draws ? &outcome.searched : nullptr,
                   request.replay ? &outcome.recording : nullptr);
  } catch (...) {
    PresentException(std::current_exception(), [&](const Exception& error) {
      outcome.error = SolveError{std::string(error.ClassName()), error.Message()};
    });
  }
  return outcome;
}

void WritePlain(const SolveOutcome& outcome, std::ostream& out) {
  if (outcome.error) {
    // Show how far the run got before the error, as the window's boxes would.
    if (!outcome.maze.View().empty()) WriteSection(out, "Maze", outcome.maze.View());
    if (!outcome.marks.View().empty()) WriteSection(out, "Marks", outcome.marks.View());
    return;
  }
  WriteSection(out, "Maze", outcome.maze.View());
  WriteSection(out, "Marks", outcome.marks.View());
  if (outcome.HasReport()) {
    WriteSection(out, "Path", outcome.report.View());
  } else {
    out << "No way out was found.\n";
  }
}

void WriteJson(const SolveOutcome& outcome, std::ostream& out) {
  std::string json = "{\"maze\": ";
  json.reserve(outcome.maze.View().size() + outcome.marks.View().size() +
               outcome.report.View().size() + 256);
  AppendJsonString(json, outcome.maze.View());
  json += ", \"marks\": ";
  AppendJsonString(json, outcome.marks.View());
  json += ", \"report\": ";
  if (outcome.HasReport()) {
    AppendJsonString(json, outcome.report.View());
  } else {
    json += "null";
  }
  json += ", \"error\": ";
  if (outcome.error) {
    json += "{\"class\": ";
    AppendJsonString(json, outcome.error->className);
    json += ", \"message\": ";
    AppendJsonString(json, outcome.error->message);
    json += '}';
  } else {
    json += "null";
  }
  json += "}\n";
  out << json;
}

std::string ErrorLine(const SolveError& error) { return Cp1252ToUtf8(ErrorBoxText(error.message)); }
