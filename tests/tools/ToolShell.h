#pragma once

#include <string>

#include "tests/support/ProgramRun.h"

// Runs one line of the system shell with "$1" standing for maze-solve and "$2" for maze-gen,
// so that a test can set up what the tools meet as people meet it: pipes, a full disk, a
// closed output, a reader that goes away.
inline ProgramRun RunShell(const std::string& line) {
  return RunProgram("/bin/sh", {"-c", line, "sh", MAZE_SOLVE_PROGRAM, MAZE_GEN_PROGRAM});
}

// A name quoted for the shell.
inline std::string Quoted(const std::string& name) {
  std::string quoted = "'";
  for (const char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
