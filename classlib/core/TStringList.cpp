#include "TStringList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "BulkMemory.h"
#include "CommaTextFile.h"
#include "Exceptions.h"
#include "FileReading.h"
#include "ItemReader.h"

namespace {

// Where a text ends: at its first NUL, or at its end.
std::size_t TextEnd(std::string_view text) noexcept {
  return std::min(text.find('\0'), text.size());
}

}  // namespace

void RaiseListIndexOutOfBounds(int index) {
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
  CommaTextFile commaText(file);
  Clear();
  ReportingOutOfMemory([&] {
    ItemReader items = commaText.Items();
    for (std::string_view item; items.Next(item);) Add(item);
  });
}

std::string TStringList::Text() const {
  return ReportingOutOfMemory([&] {
    std::string text;
    ReserveInBulk(text, chars_.size() + 2 * ends_.size());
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
  // Each item is moved down over the separators read before it, so the text is cut in place.
  ItemReader items(chars_.data(), chars_.data() + chars_.size());
  std::size_t write = 0;
  for (std::string_view item; items.Next(item);) {
    std::memmove(chars_.data() + write, item.data(), item.size());
    write += item.size();
    ends_.push_back(write);
  }
  chars_.resize(write);
}
