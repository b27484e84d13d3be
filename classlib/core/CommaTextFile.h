#pragma once

#include "FileReading.h"
#include "ItemReader.h"

// A file's items as a string list takes them from the file: the text up to its first NUL,
// cut into lines and joined again with CR LF, split into items (see ItemReader). Outside
// double quotes a line break parts items like any other white space, so a text without quotes
// is split as it was read.
class CommaTextFile {
 public:
  // Reads the named file whole. Raises the file errors of ReadWholeFile, and EOutOfMemory when
  // the text does not fit in memory.
  explicit CommaTextFile(const FileName& file);

  // A reader of the items in file order. It cuts the text as it reads, so one serves a file.
  ItemReader Items() noexcept { return {text_.chars.Data(), text_.chars.Data() + text_.length}; }

 private:
  BulkText text_;
};
