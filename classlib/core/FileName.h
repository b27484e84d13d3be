#pragma once

#include <string>
#include <string_view>

// The name of a file to read, and the rule by which it reaches the file system.
//
// A typed name, as the user types it into the window, is 8-bit code-page text, handed to the
// file system unchanged apart from its encoding. Only an existing regular file opens, and
// opening never waits, so a pipe or a device is refused instead of read. A name holding "?"
// opens nothing: the code page puts it for characters it lacks, so the name may not be the
// one typed.
//
// A name given on a command line is the very name given, whatever its encoding: the bytes on
// Linux, the Unicode name in UTF-8 on Windows (see CommandLineArguments). "-" stands for
// standard input, read from where it stands to its end, whatever it is. Any other name opens a
// regular file, or a pipe or FIFO, which is read to its end; opening a FIFO waits for a
// program to write it, as with any command-line tool.
class FileName {
 public:
  // A typed name: what the library's file operations take by default.
  FileName(std::string_view typed) : name_(typed) {}
  FileName(const std::string& typed) : name_(typed) {}
  FileName(const char* typed) : name_(typed) {}

  static FileName FromCommandLine(std::string_view given);

  const std::string& Name() const noexcept { return name_; }
  bool IsTyped() const noexcept { return typed_; }
  bool IsStandardInput() const noexcept { return !typed_ && name_ == "-"; }

  // The name as messages show it: code-page text. A given name in UTF-8 is turned into the
  // code page; any other is taken byte for byte.
  std::string Shown() const;

 private:
  std::string name_;
  bool typed_ = true;
};
