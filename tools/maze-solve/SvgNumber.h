#pragma once

#include <charconv>
#include <cstdint>
#include <string>

// Numbers as the picture writes them: integers in plain decimal, and fractions (sizes of
// lines, markers and text) to three decimals at most, without trailing zeros.

inline void AppendInteger(std::string& text, std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

inline void AppendFraction(std::string& text, double value) {
  char digits[64];
  auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  text.append(digits, end);
}
