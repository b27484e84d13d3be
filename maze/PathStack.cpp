#include "PathStack.h"

#include <new>
#include <ostream>

#include "classlib/core/IntegerText.h"

namespace {

void AppendDecimal(std::string& text, std::int32_t value) { text += DecimalForm(value).View(); }

// The entry's own form, without its line end.
void AppendEntry(std::string& text, const PathEntry& entry) {
  AppendDecimal(text, entry.row);
  text += ',';
  AppendDecimal(text, entry.col);
  text += ',';
  AppendDecimal(text, entry.dir);
}

}  // namespace

PathStack::PathStack(std::int32_t capacity) : top(-1), capacity(capacity) {
  if (capacity < 0) throw std::bad_array_new_length();
  entries = std::make_unique_for_overwrite<PathEntry[]>(static_cast<std::size_t>(capacity));
}

void PathStack::Push(const PathEntry& entry) noexcept {
  if (IsFull()) return;
  ++top;
  entries[static_cast<std::size_t>(top)] = entry;
}

PathEntry* PathStack::Pop(PathEntry& entry) noexcept {
  if (IsEmpty()) return nullptr;
  entry = entries[static_cast<std::size_t>(top)];
  --top;
  return &entry;
}

void PathStack::AppendTextForm(std::string& text) const {
  text += "top=";
  AppendDecimal(text, top);
  text += '\n';
  for (std::int32_t index = 0; index <= top; ++index) {
    AppendDecimal(text, index);
    text += ':';
    AppendEntry(text, entries[static_cast<std::size_t>(index)]);
    text += "\n\n";
  }
}

std::ostream& operator<<(std::ostream& out, const PathEntry& entry) {
  std::string text;
  AppendEntry(text, entry);
  return out << text << std::endl;
}

std::ostream& operator<<(std::ostream& out, const PathStack& stack) {
  // Each entry's line end would flush the stream, which changes nothing in the text; so the
  // whole form is made first and written in one piece.
  std::string text;
  stack.AppendTextForm(text);
  return out << text;
}
