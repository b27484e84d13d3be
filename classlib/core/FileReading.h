#pragma once

#include <string>
#include <string_view>

// Reads a whole file into memory, as the library opens files for reading: the name is 8-bit
// text as typed, handed to the file system unchanged apart from its encoding; only an existing
// regular file opens, read only, and never while another program is writing it. Opening never
// waits, so a pipe or a device is refused instead of read.
//
// Raises EFOpenError "Cannot open file <name>" when the file cannot be opened or read to its
// end.
std::string ReadWholeFile(std::string_view fileName);
