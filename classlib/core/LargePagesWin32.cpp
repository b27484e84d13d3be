#include "LargePages.h"

// The C library on Windows cannot be told to ask for large pages: the program goes on as it is.
void RestartWithLargePages(char* /*argv*/[]) {}
