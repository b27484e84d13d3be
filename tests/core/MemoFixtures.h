#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "classlib/core/EditHistory.h"
#include "classlib/core/TextSteps.h"
#include "classlib/core/WrapLayout.h"

// Every character ten pixels wide, tab stops every eight of them, rows ten pixels high.
inline TextMetrics TenPixelMetrics() {
  TextMetrics metrics;
  metrics.advance.fill(10);
  metrics.tabStop = 80;
  metrics.lineHeight = 10;
  return metrics;
}

// Text as memos meet it: words and blanks, CR LF pairs and now and then a lone CR or LF, runs
// of a hundred characters with no blank, and bytes of the code page's upper half.
inline std::string RandomMemoText(std::mt19937& random, std::size_t length) {
  static constexpr const char* kPieces[] = {"a",  "bc", "word", " ",  "  ",   "\t", "\r\n",
                                            "\r\n", "x", "\xE9", "-",  ".",    "\r", "\n"};
  std::string text;
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  while (text.size() < length) {
    if (percent(random) == 0) {
      text += std::string(100, 'z');
    } else {
      text += kPieces[piece(random)];
    }
  }
  return text;
}

// An edit at a place the cursor can stand: up to a few hundred bytes replaced by up to a few
// dozen, whose breaks are pairs as typed or pasted text's are.
inline TextChange RandomSplice(std::mt19937& random, const std::string& text) {
  const std::size_t start = SnapToStep(text, std::uniform_int_distribution<std::size_t>(0, text.size())(random));
  const std::size_t reach = std::uniform_int_distribution(0, 3)(random) == 0 ? 300 : 12;
  const std::size_t end = SnapToStep(
      text, std::min(text.size(), start + std::uniform_int_distribution<std::size_t>(0, reach)(random)));
  std::string inserted = RandomMemoText(random, std::uniform_int_distribution(0, 30)(random));
  std::string paired;
  for (std::size_t i = 0; i < inserted.size(); ++i) {
    if (inserted[i] == '\r' || inserted[i] == '\n') {
      paired += "\r\n";
      if (inserted[i] == '\r' && i + 1 < inserted.size() && inserted[i + 1] == '\n') ++i;
    } else {
      paired += inserted[i];
    }
  }
  return {start, text.substr(start, std::max(start, end) - start), paired};
}

// What a step of a random editing run expects the held text to become: the text before the
// step, changed as typing or erasing changes it at the selection the memo had.
struct ExpectedEdit {
  ExpectedEdit(std::string before, const Selection& selection)
      : text(std::move(before)),
        from(selection.Start()),
        to(selection.End()),
        cursor(selection.cursor),
        selected(from != to) {}

  void ReplaceSelection(const std::string& by) { text.replace(from, to - from, by); }
  // What Backspace, Delete and their word forms take: the selection, or from `a` to `b`.
  void Erase(std::size_t a, std::size_t b) {
    if (selected) {
      ReplaceSelection("");
    } else {
      text.erase(a, b - a);
    }
  }

  std::string text;
  const std::size_t from;
  const std::size_t to;
  const std::size_t cursor;
  const bool selected;
};

// The texts a memo held after each edit, in order, and which of them it holds now: what undo
// and redo may give back, whichever edits they take back together.
class TextHistory {
 public:
  explicit TextHistory(std::string first) : texts_{std::move(first)} {}

  const std::string& Now() const noexcept { return texts_[at_]; }

  // An edit made `text`: the texts after the one held now are gone for good.
  void Edited(const std::string& text) {
    if (text == Now()) return;
    texts_.resize(at_ + 1);
    texts_.push_back(text);
    ++at_;
  }

  // Whether undo gave back a text held before, the nearest of that name, or redo one after.
  bool Undone(const std::string& text) { return Find(text, -1); }
  bool Redone(const std::string& text) { return Find(text, 1); }

 private:
  bool Find(const std::string& text, std::ptrdiff_t direction) {
    for (auto at = static_cast<std::ptrdiff_t>(at_); at >= 0 && at < std::ssize(texts_);
         at += direction) {
      if (texts_[static_cast<std::size_t>(at)] == text) {
        at_ = static_cast<std::size_t>(at);
        return true;
      }
    }
    return false;
  }

  std::vector<std::string> texts_;
  std::size_t at_ = 0;
};
