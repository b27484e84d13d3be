#pragma once

#include <string>

// The system's own words, in UTF-8, for one of its error numbers (errno on POSIX systems,
// GetLastError on Windows), without a line break at the end.
std::string SystemMessage(unsigned long error);
