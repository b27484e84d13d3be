#include "MemoText.h"

#include <algorithm>

#include "Exceptions.h"

namespace {

// A plain loop: the pieces appended are mostly a single digit, too short for a library search
// to pay off.
bool HasLineBreak(std::string_view text) noexcept {
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

bool BreaksArePaired(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') return false;
    if (text[i] == '\r') {
      if (i + 1 == text.size() || text[i + 1] != '\n') return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

std::string WithPairedLineBreaks(std::string_view text) {
  std::string paired;
  paired.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      paired += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      paired += c;
    }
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

void MemoText::RefuseBeyondCapacity(std::size_t length) const {
  if (length > capacity_) throw EInvalidOperation("Text exceeds memo capacity");
}
