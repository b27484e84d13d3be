#include "PathStack.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <new>
#include <ostream>

#include "classlib/core/IntegerText.h"

namespace {

// The longest line an entry writes: "index:row,col,dir" with each integer at its longest, and
// the two line ends after it.
constexpr std::size_t kLongestEntryLine = 4 * 11 + 3 + 2;

// Writes the decimal form of `value` at `out`, which has room for the longest; gives the end
// of what was written.
char* PutDecimal(char* out, std::int32_t value) noexcept {
  if (static_cast<std::uint32_t>(value) < 10) {  // every direction
    *out = static_cast<char>('0' + value);
    return out + 1;
  }
  return std::to_chars(out, out + DecimalForm::kLongest, value).ptr;
}

// The decimal form of a value that mostly moves by one from a line to the next, as the index,
// the row and the column of a trail's entries do: kept as text and moved a digit at a time,
// which costs less than writing each value anew.
class SteppedDecimal {
 public:
  // Room that Put may write beyond the form itself.
  static constexpr std::size_t kSlack = 16;

  SteppedDecimal() noexcept { Rewrite(0); }

  void Set(std::int32_t value) noexcept {
    const std::int64_t change = std::int64_t{value} - value_;
    if (change == 0) return;
    if (change == 1 && value_ >= 0) {
      StepUp();
    } else if (change == -1 && value_ > 0) {
      StepDown();
    } else {
      Rewrite(value);
    }
    value_ = value;
  }

  // Writes the form at `out`, which has kSlack characters of room beyond it; gives its end.
  char* Put(char* out) const noexcept {
    std::memcpy(out, chars_.data(), chars_.size());  // a fixed length copies in one move
    return out + length_;
  }

 private:
  void Rewrite(std::int32_t value) noexcept {
    length_ = static_cast<std::size_t>(
        std::to_chars(chars_.data(), chars_.data() + chars_.size(), value).ptr - chars_.data());
  }

  void StepUp() noexcept {
    std::size_t digit = length_;
    while (digit > 0 && chars_[digit - 1] == '9') chars_[--digit] = '0';
    if (digit > 0) {
      ++chars_[digit - 1];
      return;
    }
    // 9, 99, ...: one digit more
    std::memmove(chars_.data() + 1, chars_.data(), length_);
    chars_[0] = '1';
    ++length_;
  }

  void StepDown() noexcept {
    std::size_t digit = length_;
    while (chars_[digit - 1] == '0') chars_[--digit] = '9';
    --chars_[digit - 1];
    if (chars_[0] == '0' && length_ > 1) {  // 10, 100, ...: one digit less
      std::memmove(chars_.data(), chars_.data() + 1, --length_);
    }
  }

  std::array<char, kSlack> chars_;  // the form, from the first character
  std::size_t length_ = 0;
  std::int32_t value_ = 0;
};

// The index, row and column of the entry last written, each as text.
struct EntryTexts {
  SteppedDecimal index;
  SteppedDecimal row;
  SteppedDecimal col;
};

// The entry's own form, without its line end.
char* PutEntry(char* out, const PathEntry& entry) noexcept {
  out = PutDecimal(out, entry.row);
  *out++ = ',';
  out = PutDecimal(out, entry.col);
  *out++ = ',';
  return PutDecimal(out, entry.dir);
}

// An entry's line and the empty line after it, made in place: a trail can hold millions of
// entries. The trail's row and column move by one step at a time, so they are kept as text.
char* PutEntryLine(char* out, std::int32_t index, const PathEntry& entry,
                   EntryTexts& texts) noexcept {
  texts.index.Set(index);
  texts.row.Set(entry.row);
  texts.col.Set(entry.col);
  out = texts.index.Put(out);
  *out++ = ':';
  out = texts.row.Put(out);
  *out++ = ',';
  out = texts.col.Put(out);
  *out++ = ',';
  out = PutDecimal(out, entry.dir);
  *out++ = '\n';
  *out++ = '\n';
  return out;
}

std::size_t EntryLength(const PathEntry& entry) noexcept {
  return DecimalLength(entry.row) + 1 + DecimalLength(entry.col) + 1 + DecimalLength(entry.dir);
}

}  // namespace

PathStack::PathStack(std::int32_t capacity) : top(-1), capacity(capacity) {
  if (capacity < 0) throw std::bad_array_new_length();
  entries = BulkArray<PathEntry>(static_cast<std::size_t>(capacity));
}

void PathStack::WriteTextForm(const std::function<void(std::string_view)>& take) const {
  constexpr std::size_t kPartLength = std::size_t{1} << 16;
  std::array<char, kPartLength> part;
  char* const begin = part.data();
  char* end = begin;
  end = std::copy_n("top=", 4, end);
  end = PutDecimal(end, top);
  *end++ = '\n';
  EntryTexts texts;
  for (std::int32_t index = 0; index <= top; ++index) {
    if (end - begin >
        static_cast<std::ptrdiff_t>(kPartLength - kLongestEntryLine - SteppedDecimal::kSlack)) {
      take({begin, static_cast<std::size_t>(end - begin)});
      end = begin;
    }
    end = PutEntryLine(end, index, entries[static_cast<std::size_t>(index)], texts);
  }
  take({begin, static_cast<std::size_t>(end - begin)});
}

void PathStack::AppendTextForm(std::string& text) const {
  // Growing the text step by step would copy a long trail's form again and again.
  text.reserve(text.size() + TextFormLength());
  WriteTextForm([&](std::string_view part) { text += part; });
}

std::size_t PathStack::TextFormLength() const noexcept {
  std::size_t length = std::string_view("top=").size() + DecimalLength(top) + 1;
  for (std::int32_t index = 0; index <= top; ++index) {
    // index, ":", the entry, two line ends
    length += DecimalLength(index) + 1 + EntryLength(entries[static_cast<std::size_t>(index)]) + 2;
  }
  return length;
}

std::ostream& operator<<(std::ostream& out, const PathEntry& entry) {
  std::array<char, kLongestEntryLine> form;
  const char* end = PutEntry(form.data(), entry);
  return out << std::string_view(form.data(), static_cast<std::size_t>(end - form.data()))
             << std::endl;
}

std::ostream& operator<<(std::ostream& out, const PathStack& stack) {
  // Each entry's line end would flush the stream, which changes nothing in the text; so the
  // form is written in large parts instead.
  stack.WriteTextForm([&](std::string_view part) { out << part; });
  return out;
}
