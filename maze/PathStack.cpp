#include "PathStack.h"

#include <array>
#include <charconv>
#include <new>
#include <ostream>

#include "classlib/core/IntegerText.h"

namespace {

// The longest line an entry writes: "index:row,col,dir" with each integer at its longest, and
// the two line ends after it.
constexpr std::size_t kLongestEntryLine = 4 * 11 + 3 + 2;

// Writes the decimal form of `value` at `out`, which has room for the longest; gives the end
// of what was written. Straight into place: copying each short form would cost more than
// making it.
char* PutDecimal(char* out, std::int32_t value) noexcept {
  return std::to_chars(out, out + 11, value).ptr;
}

// The entry's own form, without its line end.
char* PutEntry(char* out, const PathEntry& entry) noexcept {
  out = PutDecimal(out, entry.row);
  *out++ = ',';
  out = PutDecimal(out, entry.col);
  *out++ = ',';
  return PutDecimal(out, entry.dir);
}

// An entry's line and the empty line after it, made in place and added in one piece: a trail
// can hold millions of entries.
void AppendEntryLine(std::string& text, std::int32_t index, const PathEntry& entry) {
  std::array<char, kLongestEntryLine> line;
  char* end = PutDecimal(line.data(), index);
  *end++ = ':';
  end = PutEntry(end, entry);
  *end++ = '\n';
  *end++ = '\n';
  text.append(line.data(), end);
}

std::size_t EntryLength(const PathEntry& entry) noexcept {
  return DecimalLength(entry.row) + 1 + DecimalLength(entry.col) + 1 + DecimalLength(entry.dir);
}

}  // namespace

PathStack::PathStack(std::int32_t capacity) : top(-1), capacity(capacity) {
  if (capacity < 0) throw std::bad_array_new_length();
  entries = BulkArray<PathEntry>(static_cast<std::size_t>(capacity));
}

void PathStack::AppendTextForm(std::string& text) const {
  // Growing the text step by step would copy a long trail's form again and again.
  text.reserve(text.size() + TextFormLength());
  text += "top=";
  text += DecimalForm(top).View();
  text += '\n';
  for (std::int32_t index = 0; index <= top; ++index) {
    AppendEntryLine(text, index, entries[static_cast<std::size_t>(index)]);
  }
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
  // whole form is made first and written in one piece.
  std::string text;
  stack.AppendTextForm(text);
  return out << text;
}
