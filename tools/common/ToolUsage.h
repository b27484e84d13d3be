#pragma once

#include <string>
#include <string_view>

// A command line a tool cannot take, or a request for help.
struct UsageError {
  std::string message;  // empty when help was asked for
};

// The exit statuses the tools share: done, failed, and a wrong command line.
inline constexpr int kToolDone = 0;
inline constexpr int kToolFailed = 1;
inline constexpr int kToolUsage = 2;

// Prints the usage on standard output when help was asked for, and gives kToolDone; otherwise
// prints "program: message" and the usage on standard error, and gives kToolUsage.
int ReportUsage(std::string_view program, std::string_view usage, const UsageError& error);
