#pragma once

#include <string>
#include <string_view>

// Reads a whole file into memory, as the library opens files for reading: the name is 8-bit
// text as typed, handed to the file system unchanged apart from its encoding; only an existing
// regular file (on Windows, a file on a disk) opens, read only, and never while another
// program is writing it; on Windows other programs may only read it while it is open. Opening
// never waits, so a pipe or a device is refused instead of read. A name holding "?" opens
// nothing: the code page puts it for characters it lacks, so the name may not be the one typed.
//
// Raises EFOpenError "Cannot open file <name>" when the file cannot be opened or read to its
// end.
std::string ReadWholeFile(std::string_view fileName);
