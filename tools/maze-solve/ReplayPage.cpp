#include "ReplayPage.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "OutcomeTitle.h"
#include "ReplayTemplate.h"
#include "SearchRecording.h"
#include "SvgNumber.h"
#include "classlib/core/CodePage.h"
#include "classlib/core/TerminalText.h"

namespace {

constexpr std::string_view kTitleSlot = "{{title}}";
constexpr std::string_view kDataSlot = "{{data}}";
constexpr std::string_view kWallsSlot = "{{walls}}";
constexpr std::string_view kStepsSlot = "{{steps}}";

std::string Base64(std::string_view bytes) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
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

// The walls a bit a cell, row by row, the first cell in the lowest bit of the first byte, in
// base64: a million cells take 167 KB.
std::string WallBits(const MazeGrid& maze) {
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
  return Base64(bytes);
}

// The steps in as few bits as a plain rule gives, since a big page takes its browser long to
// read: a way back as 0, a cell entered as 1 and its direction in three bits, from the highest
// bit of the first byte on, in base64. The exit, which can only be the last step, is told in
// the page's data instead. Half the steps or so are ways back: some 2.6 bits a step.
std::string StepBits(std::string_view steps) {
  std::string bytes;
  bytes.reserve(steps.size() / 3 + 1);
  std::uint32_t pending = 0;  // bits not yet in a byte, the last in the lowest
  int pendingCount = 0;
  const auto put = [&](std::uint32_t bits, int count) {
    pending = pending << count | bits;
    pendingCount += count;
    if (pendingCount >= 8) {
      pendingCount -= 8;
      bytes += static_cast<char>(pending >> pendingCount);
      pending &= (1u << pendingCount) - 1;
    }
  };
  for (const char step : steps) {
    if (step == SearchRecording::kCameBack) {
      put(0, 1);
    } else if (step >= '0' && step <= '7') {
      put(8u | static_cast<std::uint32_t>(step - '0'), 4);
    }
  }
  if (pendingCount > 0) bytes += static_cast<char>(pending << (8 - pendingCount));
  return Base64(bytes);
}

bool EndsAtTheExit(std::string_view steps) {
  return !steps.empty() && steps.back() == SearchRecording::kReachedExit;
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

void AppendUtf16Escape(std::string& json, std::uint32_t unit) {
  constexpr std::string_view kHex = "0123456789abcdef";
  json += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) json += kHex[(unit >> shift) & 15];
}

// The name as given, as a JSON string inside a script element: every UTF-8 character as it is,
// but for the quote, the backslash and the control characters, escaped as JSON escapes them,
// and "<", so that "</script>" in a name cannot end the element. A byte that is no part of a
// UTF-8 character becomes the lone surrogate U+DC80 to U+DCFF, which no character is, so that
// the page can show the byte itself.
void AppendNameInScript(std::string& json, std::string_view name) {
  json += '"';
  for (std::size_t pos = 0; pos < name.size();) {
    const std::size_t start = pos;
    const auto character = DecodeUtf8(name, pos);
    if (!character) {
      AppendUtf16Escape(json, 0xDC00u + static_cast<unsigned char>(name[pos++]));
    } else if (*character == U'"' || *character == U'\\') {
      json += '\\';
      json += static_cast<char>(*character);
    } else if (IsControlCharacter(*character) || *character == U'<') {
      AppendUtf16Escape(json, *character);
    } else {
      json.append(name.substr(start, pos - start));
    }
  }
  json += '"';
}

// The outcome's words as a JSON string inside a script element, as the name is.
void AppendTitleInScript(std::string& json, std::string_view codePageText) {
  AppendNameInScript(json, Cp1252ToUtf8(codePageText));
}

// Big texts go into comments of at most this many characters: a browser reads a comment several
// times as fast as the text of a script element, and the page counts the comments read so far
// to show its progress while the rest arrives. Base64 holds no "-" or ">", so nothing in it can
// end a comment; a multiple of 4 keeps each comment whole base64.
constexpr std::size_t kCommentChars = std::size_t{1} << 20;

std::size_t CommentCount(std::size_t chars) { return (chars + kCommentChars - 1) / kCommentChars; }

void AppendInComments(std::string& html, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); at += kCommentChars) {
    html += "<!--";
    html.append(text.substr(at, kCommentChars));
    html += "-->";
  }
}

std::string PageData(const SearchedMaze& searched, std::size_t wallChars, std::size_t stepCount,
                     std::size_t stepChars, bool exit, std::optional<std::string_view> mazeName) {
  std::string json = "{\"name\": ";
  if (mazeName) {
    AppendNameInScript(json, *mazeName);
  } else {
    json += "null";
  }
  json += ", \"rows\": ";
  AppendInteger(json, searched.maze.Rows());
  json += ", \"cols\": ";
  AppendInteger(json, searched.maze.Cols());
  json += ", \"title\": ";
  AppendTitleInScript(json, OutcomeTitle(searched));
  json += ", \"steps\": ";
  AppendInteger(json, static_cast<std::int64_t>(stepCount));
  json += exit ? ", \"exit\": true" : ", \"exit\": false";
  json += ", \"wallComments\": ";
  AppendInteger(json, static_cast<std::int64_t>(CommentCount(wallChars)));
  json += ", \"stepComments\": ";
  AppendInteger(json, static_cast<std::int64_t>(CommentCount(stepChars)));
  json += "}";
  return json;
}

// Whether a character turns the text around it, and could make a name read as another.
bool TurnsText(char32_t c) noexcept {
  return c == U'\u200E' || c == U'\u200F' || (c >= U'\u202A' && c <= U'\u202E') ||
         (c >= U'\u2066' && c <= U'\u2069');
}

// The name as a tab's title shows it: control characters and stray bytes escaped, as on a
// terminal, and so are the marks that turn text around, as on the page.
std::string TitleName(std::string_view name) {
  const std::string line = TerminalLine(name);
  std::string shown;
  for (std::size_t pos = 0; pos < line.size();) {
    const std::size_t start = pos;
    const auto character = DecodeUtf8(line, pos);
    if (character && TurnsText(*character)) {
      AppendEscapedControl(shown, *character);
    } else {
      if (!character) ++pos;
      shown.append(line.substr(start, pos - start));
    }
  }
  return shown;
}

std::string PageTitle(std::optional<std::string_view> mazeName) {
  return HtmlText("Search replay: " +
                  (mazeName ? TitleName(*mazeName) : std::string("standard input")));
}

}  // namespace

std::string ReplayPage(const SearchedMaze& searched, std::string_view steps,
                       std::optional<std::string_view> mazeName) {
  const std::string walls = WallBits(searched.maze);
  const std::string stepBits = StepBits(steps);
  const std::string title = PageTitle(mazeName);
  const std::string data = PageData(searched, walls.size(), steps.size(), stepBits.size(),
                                    EndsAtTheExit(steps), mazeName);
  const std::string_view page = kReplayTemplate;
  std::string html;
  html.reserve(page.size() + title.size() + data.size() + walls.size() + stepBits.size() +
               7 * (CommentCount(walls.size()) + CommentCount(stepBits.size())));
  // The slots in the order they stand in the template.
  std::size_t done = 0;
  const auto fill = [&](std::string_view slot, const auto& append) {
    const std::size_t at = page.find(slot, done);
    html.append(page.substr(done, at - done));
    append();
    done = at + slot.size();
  };
  fill(kTitleSlot, [&] { html += title; });
  fill(kDataSlot, [&] { html += data; });
  fill(kWallsSlot, [&] { AppendInComments(html, walls); });
  fill(kStepsSlot, [&] { AppendInComments(html, stepBits); });
  html.append(page.substr(done));
  return html;
}

std::optional<std::string> LargeReplayPageNote(std::size_t bytes) {
  if (bytes <= kLargeReplayPageBytes) return std::nullopt;
  return "the replay page is " + std::to_string((bytes + 500'000) / 1'000'000) +
         " MB, so a browser takes some seconds to open it";
}
