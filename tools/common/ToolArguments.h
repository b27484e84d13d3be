#pragma once

#include <span>
#include <string>
#include <vector>

// A tool's arguments as the system gives them (see CommandLineArguments), in the form the
// argument parsers take.
class ToolArguments {
 public:
  ToolArguments(int argc, char* argv[]);
  ToolArguments(const ToolArguments&) = delete;
  ToolArguments& operator=(const ToolArguments&) = delete;

  std::span<const char* const> View() const noexcept { return pointers_; }

 private:
  std::vector<std::string> texts_;
  std::vector<const char*> pointers_;
};
