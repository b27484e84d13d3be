#include "SolveOutcome.h"

#include <algorithm>
#include <cstdio>

#include "classlib/core/CodePage.h"
#include "classlib/core/ErrorDisplay.h"
#include "classlib/core/Exceptions.h"
#include "maze/MazeCommand.h"

namespace {

// The box's text for a terminal: UTF-8, each CR LF pair a plain line feed.
std::string ForTerminal(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t pair = std::min(text.find("\r\n", pos), text.size());
    plain.append(text.substr(pos, pair - pos));
    pos = pair + 1;  // past the CR: the LF begins the next piece
  }
  return IsAscii(plain) ? plain : Cp1252ToUtf8(plain);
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

void AppendJsonCharacter(std::string& json, char c) {
  const char16_t character = Cp1252ToUnicode(static_cast<unsigned char>(c));
  switch (character) {
    case u'"':
      json += "\\\"";
      break;
    case u'\\':
      json += "\\\\";
      break;
    case u'\n':
      json += "\\n";
      break;
    case u'\r':
      json += "\\r";
      break;
    case u'\t':
      json += "\\t";
      break;
    default:
      if (character < 0x20 || (character >= 0x7F && character < 0xA0)) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(character));
        json += escape;
      } else {
        json += Cp1252ToUtf8(std::string_view(&c, 1));
      }
  }
}

// Printable ASCII other than the quote and the backslash stands for itself in JSON.
bool IsPlainInJson(char c) noexcept {
  const auto code = static_cast<unsigned char>(c);
  return code >= 0x20 && code < 0x7F && c != '"' && c != '\\';
}

void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Runs of plain characters, most of every text, are copied in one piece.
    const auto special = std::find_if_not(text.begin() + static_cast<std::ptrdiff_t>(pos),
                                          text.end(), IsPlainInJson);
    const auto specialPos = static_cast<std::size_t>(special - text.begin());
    json.append(text.substr(pos, specialPos - pos));
    if (specialPos == text.size()) break;
    AppendJsonCharacter(json, text[specialPos]);
    pos = specialPos + 1;
  }
  json += '"';
}

}  // namespace

SolveOutcome Solve(const SolveRequest& request) {
  SolveOutcome outcome;
  try {
    RunMazeCommand(request.fileName, request.rowsText, request.colsText, outcome.maze,
                   outcome.marks, outcome.report, request.picture ? &outcome.searched : nullptr);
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
