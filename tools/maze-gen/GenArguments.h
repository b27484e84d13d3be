/*
 * Holds what maze-gen was asked for, its usage text, and the parser that builds the request; main
 * reads the request's kind to choose between carving a perfect maze and streaming random walls.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "ToolCommandLine.h"

// What maze-gen was asked to make.
struct GenRequest {
  enum class Kind { RandomWalls, Perfect };

  // These stay 0 until a parse succeeds, which sets both to at least 1.
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  // Matches the default the usage text gives; every seed from 0 up is valid.
  std::uint64_t seed = 1;
  Kind kind = Kind::RandomWalls;
  // Read only for RandomWalls; with --perfect it keeps this default unused.
  double wallChance = 0.3;
};

// Each line fits a terminal of 80 columns.
inline constexpr const char* kGenUsage =
    "usage: maze-gen ROWS COLS [--seed N] [--walls P | --perfect]\n"
    "Writes a maze of ROWS x COLS cells to standard output, 1 a wall and 0 an open\n"
    "cell, the values of a row separated by blanks, one row a line. The same seed\n"
    "gives the same maze.\n"
    "  --seed N   the random seed, a whole number from 0 (default 1)\n"
    "  --walls P  a wall in each cell at chance P, from 0 to 1 (default 0.3); the\n"
    "             start cell (1, 1) and the last cell (ROWS-1, COLS-1) are open\n"
    "  --perfect  a perfect maze: one way between any two open cells, corridors\n"
    "             one cell wide, the border closed but for the last cell; ROWS\n"
    "             and COLS at least 3\n"
    "  --help     print this and exit\n"
    "  --version  print the version and exit\n"
    "  --         end of options\n"
    "An option's value may also follow it after =, as in --seed=7. The maze stops\n"
    "at the first write that fails, with exit status 1; a wrong command line gives\n"
    "exit status 2.\n";

// Gives main the name and usage text it passes to AnswerCommandLine and ReportProblem.
inline constexpr ToolInfo kGenTool{"maze-gen", kGenUsage};

// Reads the arguments after the program's name.
std::variant<GenRequest, CommandLineAnswer> ParseGenArguments(std::span<const char* const> args);
