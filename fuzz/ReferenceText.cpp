/*
 * Restates the text rules with plain loops over string views. File content is cut into lines at a
 * NUL and at line breaks, lines are joined back with CR LF, text is split into items on commas and
 * white space with quoting, and items convert to 32-bit integers. ExpectRun chains these steps in
 * that order, and the fuzz targets compare each step with the library.
 */
#include "ReferenceText.h"

namespace {

// NUL does not count as white, and where char is signed neither do bytes above 127, which are
// negative.
bool IsWhite(char c) { return c >= 1 && c <= 32; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Callers have already checked IsHexDigit, so the last case sees only 'A' to 'F'.
std::uint32_t HexValue(char c) {
  if (IsDigit(c)) return static_cast<std::uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  return static_cast<std::uint32_t>(c - 'A' + 10);
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// Every character is checked before the length, so a bad digit anywhere gives none even in
// overlong text.
std::optional<std::int32_t> HexNumber(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (!IsHexDigit(c)) return std::nullopt;
  }
  digits = WithoutLeadingZeros(digits);
  // Up to eight significant digits always fit; the bits are taken as they are, so "$FFFFFFFF"
  // gives -1.
  if (digits.size() > 8) return std::nullopt;
  std::uint32_t bits = 0;
  for (const char c : digits) bits = bits * 16 + HexValue(c);
  return static_cast<std::int32_t>(bits);
}

std::optional<std::int32_t> DecimalNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone sign or empty text is no number.
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
  }
  text = WithoutLeadingZeros(text);
  // More than ten significant digits can never fit, while ten digits such as 9999999999 may still
  // overflow, which the 64-bit range check below catches.
  if (text.size() > 10) return std::nullopt;
  std::int64_t magnitude = 0;
  for (const char c : text) magnitude = magnitude * 10 + (c - '0');
  const std::int64_t value = negative ? -magnitude : magnitude;
  // The sign is applied before the check, so "-2147483648" is accepted.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// A quoted item that is never closed takes the rest of the text less its last character,
// pairs of quotes in it standing for one; a quote whose partner was that last character goes
// with it.
std::string UnclosedItem(std::string_view rest) {
  // For example, the text "ab gives the item a: the last character b is dropped.
  const std::string_view kept = rest.empty() ? rest : rest.substr(0, rest.size() - 1);
  std::string item;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] != '"') {
      item += kept[i];
    } else if (i + 1 < kept.size()) {
      item += '"';
      ++i;
    }
  }
  return item;
}

}  // namespace

std::vector<std::string> ReferenceLines(std::string_view content) {
  // Everything from the first NUL on is ignored.
  const std::size_t nul = content.find('\0');
  if (nul != std::string_view::npos) content = content.substr(0, nul);
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < content.size()) {
    const char c = content[i];
    if (c != '\r' && c != '\n') {
      line += c;
      ++i;
      continue;
    }
    lines.push_back(line);
    line.clear();
    // CR LF together end one line, while a lone CR or a lone LF each end one, so "a\r\n\nb" gives
    // "a", "" and "b".
    if (content[i] == '\r') ++i;
    if (i < content.size() && content[i] == '\n') ++i;
  }
  // A last line without a break still counts, but an empty tail adds nothing.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string ReferenceJoined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\r\n";
  return joined;
}

std::vector<std::string> ReferenceItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  const auto skipWhite = [&] {
    while (i < text.size() && IsWhite(text[i])) ++i;
  };
  // Text made only of white space gives no items.
  skipWhite();
  while (i < text.size()) {
    std::string item;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      std::size_t j = i;
      while (j < text.size() && !closed) {
        if (text[j] != '"') {
          item += text[j++];
        } else if (j + 1 < text.size() && text[j + 1] == '"') {
          item += '"';
          j += 2;
        } else {
          // The loop stops with j on the closing quote.
          closed = true;
        }
      }
      if (closed) {
        i = j + 1;
      } else {
        // An item left open takes all the text that remains, which ends the split.
        item = UnclosedItem(text.substr(i));
        i = text.size();
      }
    } else {
      while (i < text.size() && text[i] != ',' && !IsWhite(text[i])) item += text[i++];
    }
    // Items may be empty: "a,,b" gives "a", "" and "b".
    items.push_back(item);
    skipWhite();
    // One comma is taken per item, so a trailing comma as in "a," adds no empty item.
    if (i < text.size() && text[i] == ',') {
      ++i;
      skipWhite();
    }
  }
  return items;
}

std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    // A prefix commits the text to hexadecimal, so "$" alone or "x-1" gives none; a sign is
    // accepted only in decimal form.
    if (text.starts_with(prefix)) return HexNumber(text.substr(prefix.size()));
  }
  return DecimalNumber(text);
}
