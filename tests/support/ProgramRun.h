#pragma once

#include <string>
#include <vector>

// What a program printed and how it ended.
struct ProgramRun {
  int exitStatus = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` with `args` to its end, with empty standard input.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args);
