#include "MemoText.h"

#include <algorithm>
#include <new>

#include "BulkMemory.h"
#include "Exceptions.h"

namespace {

bool IsLineBreak(char c) noexcept { return c == '\r' || c == '\n'; }

// Whether a carriage return and a line feed stand at `pos`.
bool IsPairAt(std::string_view text, std::size_t pos) noexcept {
  return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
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

// Each lone break gains one character.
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

void MemoText::SetText(const TextSource& text) {
  // A text beyond the capacity is refused unless it is the text already held, which only a
  // text longer than the capacity can be.
  if (!text.PairedLengthAtMost(capacity_) && text_.size() <= capacity_) RaiseBeyondMemoCapacity();
  std::string paired;
  paired.reserve(text.PairedLength());
  text.WriteParts([&](std::string_view part) { AppendPaired(paired, part); });
  if (paired == text_) return;
  RefuseBeyondCapacity(paired.size());
  breaksPaired_ = true;
  Store(std::move(paired));
}

void MemoText::Append(std::string_view piece) {
  if (!breaksPaired_) return TextBox::Append(piece);
  if (piece.empty()) return;
  // The breaks so far are pairs, so pairing the piece alone gives what pairing the whole
  // text again would.
  RefuseBeyondCapacity(text_.size() + PairedLength(piece));
  AppendPaired(text_, piece);
  Changed();
}

std::size_t MemoText::AppendRoom() const {
  return breaksPaired_ && text_.size() < capacity_ ? capacity_ - text_.size() : 0;
}

void MemoText::Replace(std::string text) {
  if (text == text_) return;
  breaksPaired_ = BreaksArePaired(text);
  Store(std::move(text));
}

void MemoText::Splice(std::size_t offset, std::size_t count, std::string_view bytes) {
  if (count == 0 && bytes.empty()) return;
  MakeRoom(text_.size() - count + bytes.size());
  text_.replace(offset, count, bytes);
  Changed();
}

void MemoText::MakeRoom(std::size_t size) {
  if (size <= text_.capacity()) return;
  try {
    // Room to spare, so that typing goes on without a copy of the whole text a keystroke.
    ReserveInBulk(text_, size);
  } catch (const std::bad_alloc&) {
    // The room to spare may be what is missing: the text alone may still fit.
    std::string exact;
    exact.reserve(size);
    exact = text_;
    text_.swap(exact);
  }
}

void MemoText::Store(std::string text) {
  text_ = std::move(text);
  Changed();
}

void RaiseBeyondMemoCapacity() { throw EInvalidOperation("Text exceeds memo capacity"); }
