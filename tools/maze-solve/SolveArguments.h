#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "ToolUsage.h"

// What maze-solve was asked to do: the three texts the window would take from its edit
// boxes, in the code page, and how to show the outcome.
struct SolveRequest {
  std::string fileName;
  std::string rowsText;
  std::string colsText;
  bool json = false;
};

inline constexpr const char* kSolveUsage =
    "usage: maze-solve [--json] FILE ROWS COLS\n"
    "Reads the maze in FILE, a grid of ROWS x COLS integers (0 open, anything else a wall),\n"
    "and searches for a way from (1, 1) to just beyond the bottom-right cell.\n"
    "  --json  print one JSON object with the three texts and the error, if any\n"
    "  --      end of options: what follows is FILE ROWS COLS even if it starts with --\n";

// Reads the arguments after the program's name. FILE, ROWS and COLS are taken as typed;
// UTF-8 ones are turned into the code page, anything else is taken byte for byte.
std::variant<SolveRequest, UsageError> ParseSolveArguments(std::span<const char* const> args);
