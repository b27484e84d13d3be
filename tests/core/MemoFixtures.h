#pragma once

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

// The texts an edited memo has held, as undo and redo may give them back: an edit puts its text
// after the one it changed, forgetting those undone; undo goes back to the nearest same text
// before, redo on to the nearest after.
class TextsThroughUndo {
 public:
  explicit TextsThroughUndo(std::string start) : texts_{std::move(start)} {}

  const std::string& Current() const noexcept { return texts_[at_]; }

  // An edit left the text `now`.
  void Edited(const std::string& now) {
    if (now == texts_[at_]) return;
    texts_.resize(at_ + 1);
    texts_.push_back(now);
    ++at_;
  }

  // An undo, or a redo, left the text `now`; false when it is no text that one may give back.
  bool Went(const std::string& now, bool back) {
    std::ptrdiff_t found = static_cast<std::ptrdiff_t>(at_);
    const std::ptrdiff_t direction = back ? -1 : 1;
    while (found >= 0 && found < static_cast<std::ptrdiff_t>(texts_.size()) &&
           texts_[static_cast<std::size_t>(found)] != now) {
      found += direction;
    }
    if (found < 0 || found >= static_cast<std::ptrdiff_t>(texts_.size())) return false;
    at_ = static_cast<std::size_t>(found);
    return true;
  }

 private:
  std::vector<std::string> texts_;
  std::size_t at_ = 0;
};
