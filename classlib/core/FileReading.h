#pragma once

#include <string>

#include "FileName.h"

// Reads a whole file into memory, read only, by the rule its name comes with (see FileName).
// A regular file that another program holds open for writing is refused: on Windows the
// system refuses it, and keeps other programs from writing it while it is read; on Linux it is
// looked for (FileWriters.h says how far that sees), and a file that changes while it is read
// is refused as well.
//
// Raises EFOpenError "Cannot open file <shown name>" when the file cannot be opened or read to
// its end.
std::string ReadWholeFile(const FileName& file);
