#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "classlib/core/BulkMemory.h"

// One cell of the search's trail, and the direction to try next from it when the search comes
// back to it (8 when none is left).
struct PathEntry {
  std::int32_t row;
  std::int32_t col;
  std::int32_t dir;
};

// A last-in-first-out store of trail entries with room fixed at creation. It reports nothing:
// an entry pushed onto a full stack is dropped, and popping an empty stack gives none.
class PathStack {
 public:
  // Raises std::bad_alloc when the room cannot be allocated, and std::bad_array_new_length for
  // a negative capacity.
  explicit PathStack(std::int32_t capacity);

  PathStack(const PathStack&) = delete;
  PathStack& operator=(const PathStack&) = delete;

  bool IsFull() const noexcept { return top == capacity - 1; }
  bool IsEmpty() const noexcept { return top == -1; }

  // Push and Pop are inline: the search calls them for every cell it enters.
  void Push(const PathEntry& entry) noexcept {
    if (IsFull()) return;
    ++top;
    entries[static_cast<std::size_t>(top)] = entry;
  }

  // Copies the top entry into `entry` and removes it, giving back `entry`; gives nullptr and
  // leaves `entry` alone when the stack is empty.
  PathEntry* Pop(PathEntry& entry) noexcept {
    if (IsEmpty()) return nullptr;
    entry = entries[static_cast<std::size_t>(top)];
    --top;
    return &entry;
  }

  // The entries on the stack, the bottom first.
  std::span<const PathEntry> Entries() const noexcept {
    return {entries.Data(), static_cast<std::size_t>(top + 1)};
  }

  // Hands the stack's text form (see operator<<) to `take` in parts of some 64 KiB, so that
  // a long trail's form is never held whole.
  void WriteTextForm(const std::function<void(std::string_view)>& take) const;

  // Writes the stack's text form at the end of `text`, making room for all of it at once.
  void AppendTextForm(std::string& text) const;

  // How many characters the text form has.
  std::size_t TextFormLength() const noexcept;

 private:
  friend std::ostream& operator<<(std::ostream& out, const PathStack& stack);

  std::int32_t top;                      // index of the topmost entry; -1 when empty
  BulkArray<PathEntry> entries;          // entries 0 to top, the bottom first
  std::int32_t capacity;
};

// "row,col,dir" and a line end.
std::ostream& operator<<(std::ostream& out, const PathEntry& entry);

// "top=" and the index of the topmost entry on the first line, then for each entry from the
// bottom its index, ":" and the entry's own form, and an empty line. Integers are written in
// plain decimal, whatever the stream's number format.
std::ostream& operator<<(std::ostream& out, const PathStack& stack);
