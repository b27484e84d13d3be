#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "FileName.h"

// Raises EStringListError "List index out of bounds (index)", a string list's error for an
// index outside it.
[[noreturn]] void RaiseListIndexOutOfBounds(int index);

// An ordered list of 8-bit strings. The strings are kept back to back in one buffer, so that
// a file of millions of lines or items costs little more than the file itself.
class TStringList {
 public:
  int Count() const noexcept { return static_cast<int>(ends_.size()); }

  // The string at `index`; raises EStringListError "List index out of bounds (index)" for an
  // index outside the list. Inline: the maze command reads millions of items through it.
  std::string_view Strings(int index) const {
    if (index < 0 || index >= Count()) RaiseListIndexOutOfBounds(index);
    const auto i = static_cast<std::size_t>(index);
    return {chars_.data() + Begin(i), ends_[i] - Begin(i)};
  }

  void Add(std::string_view string);
  void Clear() noexcept;

  // Replaces the list with the lines of the named file (see SetText). Raises the file errors
  // of ReadWholeFile, and EOutOfMemory when the file does not fit in memory.
  void LoadFromFile(const FileName& file);

  // Replaces the list with the items of the named file's lines joined again: what
  // LoadFromFile, Text and SetCommaText give one after another, with the same errors.
  void LoadCommaTextFromFile(const FileName& file);

  // The lines joined, each followed by a carriage return and line feed.
  std::string Text() const;

  // Replaces the list with the lines of `text`. A NUL ends the text. A line ends at a carriage
  // return, a line feed or the end; one carriage return and then one line feed after it are
  // skipped, so CR LF, a lone LF and a lone CR each make one break. A break at the very end
  // adds no empty line.
  void SetText(std::string text);

  // Replaces the list with the items of `text`: items are separated by white space (codes 1
  // to 32), by a comma, or by both. An item in double quotes runs to the next lone quote, a
  // pair of quotes inside it standing for one. Two commas with only white space between them
  // enclose an empty item.
  void SetCommaText(std::string text);

 private:
  std::size_t Begin(std::size_t index) const noexcept { return index == 0 ? 0 : ends_[index - 1]; }

  std::string chars_;              // the strings' characters, back to back
  std::vector<std::size_t> ends_;  // where each string ends in chars_
};
