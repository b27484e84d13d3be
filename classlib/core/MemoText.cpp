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

// Adds `text` at the end of `out` with every break made a pair.
void AppendPaired(std::string& out, std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The text between two breaks is copied in one piece.
    const std::size_t lineBreak = static_cast<std::size_t>(
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), IsLineBreak) -
        text.begin());
    out.append(text.substr(pos, lineBreak - pos));
    if (lineBreak == text.size()) break;
    out += "\r\n";
    pos = lineBreak + (IsPairAt(text, lineBreak) ? 2 : 1);
  }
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
  AppendPaired(paired, text);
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
  Changed();
}

void MemoText::AppendPieces(std::string_view joined, std::span<const std::size_t> pieceEnds) {
  // All pieces in one step give what one by one would when the breaks so far are pairs, no
  // carriage return can meet a line feed at the start of the next piece, and all of them fit.
  // Otherwise they go one by one, so that a refusal comes at the same piece.
  if (!breaksPaired_ || joined.find('\r') != std::string_view::npos ||
      text_.size() + PairedLength(joined) > capacity_) {
    return TextBox::AppendPieces(joined, pieceEnds);
  }
  if (joined.empty()) return;
  AppendPaired(text_, joined);
  Changed();
}

void MemoText::Replace(std::string text) {
  if (text == text_) return;
  breaksPaired_ = BreaksArePaired(text);
  Store(std::move(text));
}

void MemoText::Splice(std::size_t offset, std::size_t count, std::string_view bytes) {
  if (count == 0 && bytes.empty()) return;
  text_.replace(offset, count, bytes);
  Changed();
}

void MemoText::Store(std::string text) {
  text_ = std::move(text);
  Changed();
}

void MemoText::RaiseBeyondCapacity() { throw EInvalidOperation("Text exceeds memo capacity"); }
