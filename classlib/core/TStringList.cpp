#include "TStringList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "Exceptions.h"
#include "FileReading.h"

namespace {

bool IsWhiteSpace(char c) noexcept {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// Where a text ends: at its first NUL, or at its end.
std::size_t TextEnd(std::string_view text) noexcept {
  return std::min(text.find('\0'), text.size());
}

// Running out of memory while a list is built is the library's own error, not the
// allocator's.
template <typename Work>
decltype(auto) ReportingOutOfMemory(Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
}

// Splits `text` into items, writing each item's characters over the text already read: an
// item is never longer than its source, so the write position never passes the read position.
class ItemSplitter {
 public:
  explicit ItemSplitter(std::string& text) : text_(text) {}

  void SplitInto(std::vector<std::size_t>& ends) {
    // Maze files, the long texts split here, hold one digit and one separator an item: room
    // for that many ends at once spares growing the list again and again.
    ends.reserve(text_.size() / 2 + 1);
    SkipWhiteSpace();
    while (read_ < text_.size()) {
      if (text_[read_] == '"') {
        CopyQuotedItem();
      } else {
        CopyBareItem();
      }
      ends.push_back(write_);
      SkipWhiteSpace();
      if (read_ < text_.size() && text_[read_] == ',') {
        ++read_;
        SkipWhiteSpace();
      }
    }
    text_.resize(write_);
  }

 private:
  void SkipWhiteSpace() noexcept {
    while (read_ < text_.size() && IsWhiteSpace(text_[read_])) ++read_;
  }

  void CopyBareItem() noexcept {
    // In locals: a character written through the text might be any object to the compiler,
    // so the fields would be read again after every character.
    char* const chars = text_.data();
    const std::size_t size = text_.size();
    std::size_t read = read_;
    std::size_t write = write_;
    while (read < size && chars[read] != ',' && !IsWhiteSpace(chars[read])) {
      chars[write++] = chars[read++];
    }
    read_ = read;
    write_ = write;
  }

  // Runs to the next quote that is not one of a pair. Without one, the item is the rest of
  // the text less its last character.
  void CopyQuotedItem() noexcept {
    ++read_;
    const std::size_t closing = ClosingQuote();
    const bool closed = closing < text_.size();
    const std::size_t end = closed ? closing : text_.size() - 1;
    while (read_ < end) {
      if (text_[read_] == '"') ++read_;  // the first of a pair
      if (read_ < end) text_[write_++] = text_[read_++];
    }
    read_ = closed ? closing + 1 : text_.size();
  }

  std::size_t ClosingQuote() const noexcept {
    std::size_t pos = read_;
    while (pos < text_.size()) {
      if (text_[pos] != '"') {
        ++pos;
      } else if (pos + 1 < text_.size() && text_[pos + 1] == '"') {
        pos += 2;
      } else {
        return pos;
      }
    }
    return pos;
  }

  std::string& text_;
  std::size_t read_ = 0;
  std::size_t write_ = 0;
};

}  // namespace

void TStringList::RaiseIndexOutOfBounds(int index) {
  throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStringList::Add(std::string_view string) {
  chars_ += string;
  ends_.push_back(chars_.size());
}

void TStringList::Clear() noexcept {
  chars_.clear();
  ends_.clear();
}

void TStringList::LoadFromFile(const FileName& file) {
  ReportingOutOfMemory([&] { SetText(ReadWholeFile(file)); });
}

void TStringList::LoadCommaTextFromFile(const FileName& file) {
  std::string text = ReportingOutOfMemory([&] { return ReadWholeFile(file); });
  text.resize(TextEnd(text));
  // Outside double quotes a line break parts items like any other white space, so cutting
  // the lines and joining them again with CR LF changes no item of a text without quotes.
  if (text.find('"') != std::string::npos) {
    ReportingOutOfMemory([&] { SetText(std::move(text)); });
    text = Text();
  }
  SetCommaText(std::move(text));
}

std::string TStringList::Text() const {
  return ReportingOutOfMemory([&] {
    std::string text;
    text.reserve(chars_.size() + 2 * ends_.size());
    for (std::size_t i = 0; i < ends_.size(); ++i) {
      text.append(chars_, Begin(i), ends_[i] - Begin(i));
      text += "\r\n";
    }
    return text;
  });
}

void TStringList::SetText(std::string text) {
  Clear();
  chars_ = std::move(text);
  const std::size_t end = TextEnd(chars_);
  // Lines are moved down over the breaks already read, so the text is cut in place.
  std::size_t read = 0;
  std::size_t write = 0;
  while (read < end) {
    std::size_t lineEnd = read;
    while (lineEnd < end && chars_[lineEnd] != '\r' && chars_[lineEnd] != '\n') ++lineEnd;
    std::memmove(chars_.data() + write, chars_.data() + read, lineEnd - read);
    write += lineEnd - read;
    ends_.push_back(write);
    read = lineEnd;
    if (read < end && chars_[read] == '\r') ++read;
    if (read < end && chars_[read] == '\n') ++read;
  }
  chars_.resize(write);
}

void TStringList::SetCommaText(std::string text) {
  Clear();
  chars_ = std::move(text);
  ItemSplitter(chars_).SplitInto(ends_);
}
