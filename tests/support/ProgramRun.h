#pragma once

#include <string>
#include <vector>

// What a program printed and how it ended.
struct ProgramRun {
  int exitStatus = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` with `args` to its end, with empty standard input, in this process's
// environment or, when `environment` is given, in that one alone ("NAME=value" entries).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>* environment = nullptr);
