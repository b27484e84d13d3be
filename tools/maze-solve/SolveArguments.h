#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "ToolCommandLine.h"

// What maze-solve was asked to do: the maze file's name as given, the two sizes as the window
// would take them from its edit boxes, in the code page, and how to show the outcome.
struct SolveRequest {
  std::string fileName;  // the very name given; "-" for standard input
  std::string rowsText;
  std::string colsText;
  bool json = false;
  // Where the picture goes: a file name as given, or "-" for standard output; none for no
  // picture.
  std::optional<std::string> picture = std::nullopt;
  // Where the replay page goes, in the same way.
  std::optional<std::string> replay = std::nullopt;

  bool PictureOnStandardOutput() const { return picture == "-"; }
  bool ReplayOnStandardOutput() const { return replay == "-"; }
  // The text goes to standard output unless the picture or the page takes it.
  bool TextOnStandardOutput() const {
    return !PictureOnStandardOutput() && !ReplayOnStandardOutput();
  }
};

// Each line fits a terminal of 80 columns.
inline constexpr const char* kSolveUsage =
    "usage: maze-solve [--json] [--svg PICTURE] [--replay PAGE] FILE ROWS COLS\n"
    "Reads the maze in FILE, a grid of ROWS x COLS integers (0 open, anything else\n"
    "a wall), and searches for a way from (1, 1) to just beyond the bottom-right\n"
    "cell. FILE may be a pipe or a FIFO, and - reads standard input.\n"
    "  --json         print one JSON object with the three texts and the error,\n"
    "                 if any\n"
    "  --svg PICTURE  also draw the maze, the cells the search entered and the way\n"
    "                 out as an SVG file, which replaces PICTURE only once it is\n"
    "                 written whole; none is written when the run fails. With\n"
    "                 --svg - the picture goes to standard output instead of the\n"
    "                 text, so --json cannot go with it\n"
    "  --replay PAGE  also write a web page that replays the search step by step,\n"
    "                 with its trail stack; none is written when the run fails.\n"
    "                 - as for --svg\n"
    "  --help         print this and exit\n"
    "  --version      print the version and exit\n"
    "  --             end of options: what follows is FILE ROWS COLS even if it\n"
    "                 starts with -\n"
    "An option's value may also follow it after =, as in --svg=way.svg.\n"
    "Exit status: 0 when the run ended without error (with or without a way out),\n"
    "1 when it failed or its output, picture or page could not be written, 2 for a\n"
    "wrong command line.\n";

inline constexpr ToolInfo kSolveTool{"maze-solve", kSolveUsage};

// Reads the arguments after the program's name. ROWS and COLS are taken as typed: UTF-8 ones
// are turned into the code page, anything else is taken byte for byte.
std::variant<SolveRequest, CommandLineAnswer> ParseSolveArguments(
    std::span<const char* const> args);
