#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text rules of the maze file and the viewer written out a second time, plainly and
// step by step as the rules read, with nothing shared with the library. The fuzz targets hold
// the library to them.

// The lines of a file's content: a NUL ends it; CR LF, a lone LF and a lone CR each end a line;
// a break at the very end adds no empty line.
std::vector<std::string> ReferenceLines(std::string_view content);

// The lines, each followed by CR LF.
std::string ReferenceJoined(const std::vector<std::string>& lines);

// The items of a text, separated by commas, white space (codes 1 to 32) or both; a quoted item
// runs to the next quote that is not one of a pair.
std::vector<std::string> ReferenceItems(std::string_view text);

// The integer rule: leading blanks, then a decimal number within 32 bits, or a hexadecimal
// one after "$", "x", "X", "0x" or "0X" of at most eight digits after its leading zeros.
std::optional<std::int32_t> ReferenceInteger(std::string_view text);
