#pragma once

#include <string_view>

// Reads the items of a comma text one at a time: items are separated by white space (codes 1
// to 32), by a comma, or by both. An item in double quotes runs to the next lone quote, a pair
// of quotes inside it standing for one; without a closing quote it takes the rest of the text
// less its last character. Two commas with only white space between them enclose an empty
// item.
//
// Nothing is copied: an item is a view of the text, and a quoted one is written over its own
// place in the text, which is never longer than its source. Every item stays valid while the
// text does; the text is changed as it is read.
class ItemReader {
 public:
  ItemReader(char* begin, char* end) noexcept : next_(begin), end_(end) { SkipWhiteSpace(); }

  // Takes the next item into `item`; false when the text has no item left. Inline: a maze
  // file has millions of items, most of them a single digit.
  bool Next(std::string_view& item) noexcept {
    // Most items of a maze file are one character with a single blank after them: such an
    // item is taken at a glance.
    if (end_ - next_ >= 3 && IsBare(next_[0]) && IsWhiteSpace(next_[1]) && IsBare(next_[2])) {
      item = {next_, 1};
      next_ += 2;
      return true;
    }
    if (next_ == end_) return false;
    if (*next_ == '"') {
      const Taken quoted = TakeQuoted(next_, end_);
      item = quoted.item;
      next_ = quoted.next;
    } else {
      item = TakeBare();
    }
    SkipSeparator();
    return true;
  }

 private:
  static bool IsWhiteSpace(char c) noexcept {
    return static_cast<unsigned char>(static_cast<unsigned char>(c) - 1) < 32;
  }

  // A character that an item without quotes can begin with, or hold.
  static bool IsBare(char c) noexcept { return c != '"' && c != ',' && !IsWhiteSpace(c); }

  void SkipWhiteSpace() noexcept {
    while (next_ != end_ && IsWhiteSpace(*next_)) ++next_;
  }

  // White space, then at most one comma and the white space after it.
  void SkipSeparator() noexcept {
    SkipWhiteSpace();
    if (next_ != end_ && *next_ == ',') {
      ++next_;
      SkipWhiteSpace();
    }
  }

  std::string_view TakeBare() noexcept {
    // In a local: the compiler would read the field again after every character otherwise.
    char* const begin = next_;
    char* at = begin;
    while (at != end_ && *at != ',' && !IsWhiteSpace(*at)) ++at;
    next_ = at;
    return {begin, static_cast<std::size_t>(at - begin)};
  }

  struct Taken {
    std::string_view item;
    char* next;
  };

  // Static, so that the reader's place never leaves a register for the rare quoted item.
  static Taken TakeQuoted(char* quote, char* end) noexcept;

  char* next_;
  char* end_;
};
