/*
 * Prints the usage alone when help was asked for, otherwise the problem and the usage as a
 * command-line error.
 */
#include "ToolUsage.h"

#include <iostream>

int ReportUsage(std::string_view program, std::string_view usage, const UsageError& error) {
  if (error.message.empty()) {
    std::cout << usage;
    return kToolDone;
  }
  std::cerr << program << ": " << error.message << '\n' << usage;
  return kToolUsage;
}
