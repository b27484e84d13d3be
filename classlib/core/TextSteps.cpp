/*
 * Finds the positions a caret may stop at in 8-bit text, and the bounds of its words and lines. A
 * step is any position except the one between the CR and LF of a pair, so a CR LF break is crossed
 * as one step. Characters are blanks, breaks, word characters (ASCII letters, digits, underscore
 * and the bytes IsCodePageLetter accepts) and marks. Word moves skip a run of one kind and then
 * the blanks after it. Break searches test eight bytes at once and then go byte by byte.
 */
#include "TextSteps.h"

#include <cstdint>
#include <cstring>

namespace {

// Lines can be millions of bytes long, so breaks are looked for eight bytes at a time.
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighs = 0x8080808080808080;

// The result is nonzero exactly when some byte is zero: a 0x00 byte minus one borrows to 0xFF, and
// its high bit survives & ~v.
bool HasZeroByte(std::uint64_t v) noexcept { return ((v - kOnes) & ~v & kHighs) != 0; }

bool MayHoldBreak(const char* bytes) noexcept {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  // XOR with the break byte in every lane turns each byte equal to it into zero.
  return HasZeroByte(word ^ (kOnes * '\n')) || HasZeroByte(word ^ (kOnes * '\r'));
}

enum class CharKind { Blank, Break, Word, Mark };

bool IsCodePageLetter(unsigned char c) noexcept {
  switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB2: case 0xB3: case 0xB5: case 0xB9: case 0xBA:
      return true;
    default:
      return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  }
}

CharKind KindOf(char c) noexcept {
  const auto byte = static_cast<unsigned char>(c);
  if (c == ' ' || c == '\t') return CharKind::Blank;
  if (IsBreakByte(c)) return CharKind::Break;
  if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
      (byte >= 'A' && byte <= 'Z') || byte == '_' || IsCodePageLetter(byte)) {
    return CharKind::Word;
  }
  return CharKind::Mark;
}

std::size_t SkipKindForward(std::string_view text, std::size_t pos, CharKind kind) noexcept {
  while (pos < text.size() && KindOf(text[pos]) == kind) ++pos;
  return pos;
}

std::size_t SkipKindBackward(std::string_view text, std::size_t pos, CharKind kind) noexcept {
  while (pos > 0 && KindOf(text[pos - 1]) == kind) --pos;
  return pos;
}

}  // namespace

std::size_t BreakLengthAt(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size() || !IsBreakByte(text[pos])) return 0;
  return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

bool IsStep(std::string_view text, std::size_t pos) noexcept {
  return pos <= text.size() &&
         !(pos > 0 && pos < text.size() && text[pos - 1] == '\r' && text[pos] == '\n');
}

std::size_t SnapToStep(std::string_view text, std::size_t pos) noexcept {
  if (pos > text.size()) return text.size();
  // A position between CR and LF moves back onto the CR, so 3 in "ab\r\n" becomes 2.
  return IsStep(text, pos) ? pos : pos - 1;
}

std::size_t NextStep(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size()) return text.size();
  const std::size_t breakLength = BreakLengthAt(text, pos);
  return pos + (breakLength == 0 ? 1 : breakLength);
}

std::size_t PreviousStep(std::string_view text, std::size_t pos) noexcept {
  if (pos == 0) return 0;
  // Steps back over a whole CR LF pair, so 4 in "ab\r\n" goes to 2.
  return pos >= 2 && text[pos - 2] == '\r' && text[pos - 1] == '\n' ? pos - 2 : pos - 1;
}

std::size_t FindBreak(std::string_view text, std::size_t from) noexcept {
  std::size_t pos = from;
  while (pos + 8 <= text.size() && !MayHoldBreak(text.data() + pos)) pos += 8;
  while (pos < text.size() && !IsBreakByte(text[pos])) ++pos;
  return pos < text.size() ? pos : text.size();
}

std::size_t AfterLastBreak(std::string_view text, std::size_t before) noexcept {
  std::size_t pos = before < text.size() ? before : text.size();
  while (pos >= 8 && !MayHoldBreak(text.data() + pos - 8)) pos -= 8;
  while (pos > 0 && !IsBreakByte(text[pos - 1])) --pos;
  return pos;
}

std::size_t NextWordStart(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size()) return text.size();
  const CharKind kind = KindOf(text[pos]);
  if (kind == CharKind::Break) return NextStep(text, pos);
  // In "foo  bar", from 0 the word run ends at 3 and the blanks after it end at 5.
  if (kind != CharKind::Blank) pos = SkipKindForward(text, pos, kind);
  return SkipKindForward(text, pos, CharKind::Blank);
}

std::size_t PreviousWordStart(std::string_view text, std::size_t pos) noexcept {
  pos = SkipKindBackward(text, pos, CharKind::Blank);
  if (pos == 0) return 0;
  const CharKind kind = KindOf(text[pos - 1]);
  // A break before the blanks is a step of its own, so the move stops just before it, or before
  // the whole CR LF pair.
  if (kind == CharKind::Break) return PreviousStep(text, pos);
  return SkipKindBackward(text, pos, kind);
}

TextRange WordAt(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size() || KindOf(text[pos]) == CharKind::Break) {
    // At a break or at the end, the word is taken from the character before. When a break or
    // nothing comes before, the range is empty at pos.
    if (pos == 0 || KindOf(text[pos - 1]) == CharKind::Break) return {pos, pos};
    --pos;
  }
  const CharKind kind = KindOf(text[pos]);
  return {SkipKindBackward(text, pos, kind), SkipKindForward(text, pos, kind)};
}
