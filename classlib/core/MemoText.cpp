#include "MemoText.h"

#include <algorithm>

#include "Exceptions.h"

namespace {

bool IsLineBreak(char c) noexcept { return c == '\r' || c == '\n'; }

// Whether a carriage return and a line feed stand at `pos`.
bool IsPairAt(std::string_view text, std::size_t pos) noexcept {
  return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
}

// The length of the text once every break is a pair: each lone break gains one character.
std::size_t PairedLength(std::string_view text) noexcept {
  std::size_t length = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsPairAt(text, i)) {
      ++i;
    } else if (IsLineBreak(text[i])) {
      ++length;
    }
  }
  return length;
}

// A plain loop: the pieces appended are mostly a single digit, too short for a library search
// to pay off.
bool HasLineBreak(std::string_view text) noexcept {
  return std::any_of(text.begin(), text.end(), IsLineBreak);
}

bool BreaksArePaired(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsPairAt(text, i)) {
      ++i;
    } else if (IsLineBreak(text[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string WithPairedLineBreaks(std::string_view text) {
  std::string paired;
  paired.reserve(PairedLength(text));
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The text between two breaks is copied in one piece.
    const std::size_t lineBreak = static_cast<std::size_t>(
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), IsLineBreak) -
        text.begin());
    paired.append(text.substr(pos, lineBreak - pos));
    if (lineBreak == text.size()) break;
    paired += "\r\n";
    pos = lineBreak + (IsPairAt(text, lineBreak) ? 2 : 1);
  }
  return paired;
}

MemoText::MemoText(std::string text, std::size_t capacity)
    : text_(std::move(text)), capacity_(capacity), breaksPaired_(BreaksArePaired(text_)) {}

void MemoText::Clear() {
  breaksPaired_ = true;
  if (!text_.empty()) Store({});
}

void MemoText::SetText(std::string_view text) {
  std::string paired = WithPairedLineBreaks(text);
  if (paired == text_) return;
  RefuseBeyondCapacity(paired.size());
  breaksPaired_ = true;
  Store(std::move(paired));
}

void MemoText::Append(std::string_view piece) {
  if (!breaksPaired_) return TextBox::Append(piece);
  if (piece.empty()) return;
  if (HasLineBreak(piece)) {
    const std::string paired = WithPairedLineBreaks(piece);
    RefuseBeyondCapacity(text_.size() + paired.size());
    text_ += paired;
  } else {
    RefuseBeyondCapacity(text_.size() + piece.size());
    text_ += piece;
  }
  if (onChange_) onChange_();
}

void MemoText::Replace(std::string text) {
  if (text == text_) return;
  breaksPaired_ = BreaksArePaired(text);
  Store(std::move(text));
}

void MemoText::Store(std::string text) {
  text_ = std::move(text);
  if (onChange_) onChange_();
}

void MemoText::RaiseBeyondCapacity() { throw EInvalidOperation("Text exceeds memo capacity"); }
