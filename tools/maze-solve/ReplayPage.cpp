#include "ReplayPage.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "JsonText.h"
#include "OutcomeTitle.h"
#include "ReplayTemplate.h"
#include "SvgNumber.h"
#include "classlib/core/CodePage.h"

namespace {

constexpr std::string_view kTitleSlot = "{{title}}";
constexpr std::string_view kDataSlot = "{{data}}";

// The walls a bit a cell, row by row, the first cell in the lowest bit of the first byte, in
// base64: a million cells take 167 KB.
std::string WallBits(const MazeGrid& maze) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  const auto cells = static_cast<std::size_t>(maze.Rows()) * static_cast<std::size_t>(maze.Cols());
  bytes.reserve((cells + 7) / 8);
  std::uint8_t byte = 0;
  std::size_t cell = 0;
  for (std::int32_t row = 0; row < maze.Rows(); ++row) {
    for (std::int32_t col = 0; col < maze.Cols(); ++col, ++cell) {
      if (maze[row][col] != 0) byte |= static_cast<std::uint8_t>(1u << (cell % 8));
      if (cell % 8 == 7) bytes += static_cast<char>(std::exchange(byte, 0));
    }
  }
  if (cell % 8 != 0) bytes += static_cast<char>(byte);

  std::string base64;
  base64.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t taken = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const auto value = i < taken ? static_cast<std::uint8_t>(bytes[at + i]) : 0u;
      group = group << 8 | value;
    }
    for (std::size_t i = 0; i < 4; ++i) {
      base64 += i <= taken ? kDigits[(group >> (18 - 6 * i)) & 63] : '=';
    }
  }
  return base64;
}

// Text for the inside of an HTML element.
std::string HtmlText(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

// A JSON string inside a script element: no "<" may stand in it, or "</script>" in a name
// would end the element; "\u003c" stands for it instead.
void AppendJsonInScript(std::string& json, std::string_view codePageText) {
  std::string quoted;
  AppendJsonString(quoted, codePageText);
  for (const char c : quoted) {
    if (c == '<') {
      json += "\\u003c";
    } else {
      json += c;
    }
  }
}

std::string PageData(const SearchedMaze& searched, std::string_view steps,
                     std::string_view mazeName) {
  const std::string walls = WallBits(searched.maze);
  std::string json;
  json.reserve(walls.size() + steps.size() + mazeName.size() + 256);
  json += "{\"name\": ";
  AppendJsonInScript(json, mazeName);
  json += ", \"rows\": ";
  AppendInteger(json, searched.maze.Rows());
  json += ", \"cols\": ";
  AppendInteger(json, searched.maze.Cols());
  json += ", \"title\": ";
  AppendJsonInScript(json, OutcomeTitle(searched));
  json += ", \"walls\": \"" + walls + "\", \"steps\": \"";
  json.append(steps);  // letters and digits only
  json += "\"}";
  return json;
}

}  // namespace

std::string ReplayPage(const SearchedMaze& searched, std::string_view steps,
                       std::string_view mazeName) {
  const std::string title = HtmlText("Search replay: " + Cp1252ToUtf8(mazeName));
  const std::string data = PageData(searched, steps, mazeName);
  const std::string_view page = kReplayTemplate;
  const std::size_t titleAt = page.find(kTitleSlot);
  const std::size_t dataAt = page.find(kDataSlot);
  std::string html;
  html.reserve(page.size() + title.size() + data.size());
  html.append(page.substr(0, titleAt));
  html += title;
  html.append(page.substr(titleAt + kTitleSlot.size(), dataAt - titleAt - kTitleSlot.size()));
  html += data;
  html.append(page.substr(dataAt + kDataSlot.size()));
  return html;
}
