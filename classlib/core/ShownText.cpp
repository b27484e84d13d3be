#include "ShownText.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "CodePage.h"

namespace {

bool IsLineBreak(char c) noexcept { return c == '\r' || c == '\n'; }

bool IsPairAt(std::string_view text, std::size_t pos) noexcept {
  return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
}

std::size_t BreakBytes(std::string_view text, std::size_t pos) noexcept {
  return IsPairAt(text, pos) ? 2 : 1;
}

// The offset of the first CR or LF at or after `from`, or the text's size. Both searches stop at
// the line's end, so a text without one of the two is not read again for every line.
std::size_t NextBreak(std::string_view text, std::size_t from) noexcept {
  const char* const begin = text.data() + from;
  const std::size_t rest = text.size() - from;
  const void* const lineFeed = std::memchr(begin, '\n', rest);
  const std::size_t lineLength =
      lineFeed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - begin)
                          : rest;
  const void* const carriageReturn = std::memchr(begin, '\r', lineLength);
  if (carriageReturn != nullptr) {
    return from + static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - begin);
  }
  return from + lineLength;
}

// Where to cut a line that goes on beyond `room` units from `pos`: after the last blank in the
// second half of the room, so that words stay whole where the widget wraps them, else at the
// room's end.
std::size_t SoftCut(std::string_view held, std::size_t pos, std::size_t room) noexcept {
  for (std::size_t i = pos + room; i > pos + room / 2; --i) {
    if (held[i - 1] == ' ' || held[i - 1] == '\t') return i;
  }
  return pos + room;
}

// How many held bytes the first `units` shown units of `held` take.
std::size_t BytesOfUnits(std::string_view held, std::size_t units) noexcept {
  std::size_t bytes = 0;
  for (std::size_t unit = 0; unit < units; ++unit) bytes += IsPairAt(held, bytes) ? 2 : 1;
  return bytes;
}

const std::array<char16_t, 256>& UnitOfByte() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> units{};
    for (std::size_t byte = 0; byte < units.size(); ++byte) {
      units[byte] = Cp1252ToUnicode(static_cast<unsigned char>(byte));
    }
    return units;
  }();
  return table;
}

// Writes the units of a paragraph's content: every byte through the code page, and every line
// break, a pair or a lone one, as one line separator.
char16_t* WriteContent(std::string_view content, char16_t* out) {
  const std::array<char16_t, 256>& units = UnitOfByte();
  for (std::size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (IsLineBreak(c)) {
      *out++ = kLineSeparator;
      if (IsPairAt(content, i)) ++i;
    } else {
      *out++ = units[static_cast<unsigned char>(c)];
    }
  }
  return out;
}

bool IsSurrogate(char16_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDFFF; }
bool IsHighSurrogate(char16_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void ShownText::Layout(std::string_view held) {
  paragraphs_.clear();
  Paragraph current;
  std::size_t pos = 0;
  std::size_t lineEnd = NextBreak(held, 0);
  for (;;) {
    while (current.contentUnits + (lineEnd - pos) > kParagraphUnits) {
      const std::size_t cut = SoftCut(held, pos, kParagraphUnits - current.contentUnits);
      current.contentBytes += cut - pos;
      current.contentUnits += cut - pos;
      paragraphs_.push_back(current);
      current = {};
      pos = cut;
    }
    current.contentBytes += lineEnd - pos;
    current.contentUnits += lineEnd - pos;
    if (lineEnd == held.size()) break;

    const std::size_t breakBytes = BreakBytes(held, lineEnd);
    pos = lineEnd + breakBytes;
    const std::size_t nextEnd = NextBreak(held, pos);
    // The next line joins this paragraph only where it fits whole.
    if (current.contentUnits + 1 + (nextEnd - pos) > kParagraphUnits) {
      current.endBytes = breakBytes;
      paragraphs_.push_back(current);
      current = {};
    } else {
      current.contentBytes += breakBytes;
      current.contentUnits += 1;
    }
    lineEnd = nextEnd;
  }
  paragraphs_.push_back(current);

  length_ = paragraphs_.size() - 1;
  for (const Paragraph& paragraph : paragraphs_) length_ += paragraph.contentUnits;
}

bool ShownText::EndsSoftly(std::size_t paragraph) const {
  return paragraph + 1 < paragraphs_.size() && paragraphs_[paragraph].endBytes == 0;
}

void ShownText::Write(std::string_view held, char16_t* out) const {
  WritePlace place;
  WriteSome(held, place, out, length_);
}

std::size_t ShownText::WriteSome(std::string_view held, WritePlace& place, char16_t* out,
                                 std::size_t room) const {
  char16_t* const start = out;
  for (; place.paragraph < paragraphs_.size(); ++place.paragraph) {
    const Paragraph& paragraph = paragraphs_[place.paragraph];
    const bool isLast = place.paragraph + 1 == paragraphs_.size();
    const std::size_t units = paragraph.contentUnits + (isLast ? 0 : 1);
    if (out != start && static_cast<std::size_t>(out - start) + units > room) break;
    out = WriteContent(held.substr(place.held, paragraph.contentBytes), out);
    place.held += paragraph.contentBytes + paragraph.endBytes;
    if (!isLast) *out++ = kParagraphSeparator;
  }
  return static_cast<std::size_t>(out - start);
}

std::size_t ShownText::LongestParagraph() const noexcept {
  std::size_t longest = 0;
  for (const Paragraph& paragraph : paragraphs_) {
    longest = std::max(longest, paragraph.contentUnits);
  }
  return longest;
}

ShownText::Place ShownText::Locate(std::string_view held, std::size_t position) const {
  std::size_t start = 0;
  std::size_t heldStart = 0;
  for (std::size_t i = 0;; ++i) {
    const Paragraph& paragraph = paragraphs_[i];
    if (position <= start + paragraph.contentUnits || i + 1 == paragraphs_.size()) {
      const std::size_t unit = std::min(position - start, paragraph.contentUnits);
      return {i, unit, heldStart, heldStart + BytesOfUnits(held.substr(heldStart), unit)};
    }
    start += paragraph.contentUnits + 1;
    heldStart += paragraph.contentBytes + paragraph.endBytes;
  }
}

std::size_t ShownText::HeldOffset(std::string_view held, std::size_t position) const {
  return Locate(held, position).held;
}

namespace {

// What was typed, as the held text takes it and as the widget must show it, cut into the
// paragraphs it makes.
struct Typed {
  struct Segment {
    std::size_t contentBytes = 0;
    std::size_t contentUnits = 0;
    std::size_t endBytes = 0;
  };

  std::string bytes;
  std::u16string units;
  std::vector<Segment> segments{Segment{}};

  void AddBreak(bool endsParagraph) {
    bytes.push_back('\r');
    bytes.push_back('\n');
    if (endsParagraph) {
      units += kParagraphSeparator;
      segments.back().endBytes = 2;
      segments.emplace_back();
    } else {
      units += kLineSeparator;
      segments.back().contentBytes += 2;
      segments.back().contentUnits += 1;
    }
  }

  void AddByte(char byte) {
    bytes += byte;
    units += UnitOfByte()[static_cast<unsigned char>(byte)];
    segments.back().contentBytes += 1;
    segments.back().contentUnits += 1;
  }

  void EndSoftly() {
    units += kParagraphSeparator;
    segments.emplace_back();
  }
};

// Takes typed units into the code page, as many as `room` bytes hold. A line separator, and a CR
// or LF should a widget keep one, is a line break inside a paragraph; a paragraph separator
// ends one. A character the code page lacks, or a lone half of a surrogate pair, becomes "?".
Typed TakeTyped(std::u16string_view typed, std::size_t room) {
  Typed taken;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char16_t unit = typed[i];
    const bool isBreak =
        unit == kParagraphSeparator || unit == kLineSeparator || unit == u'\r' || unit == u'\n';
    if (taken.bytes.size() + (isBreak ? 2 : 1) > room) break;
    if (isBreak) {
      taken.AddBreak(unit == kParagraphSeparator);
      continue;
    }
    if (IsSurrogate(unit)) {
      if (IsHighSurrogate(unit) && i + 1 < typed.size() && IsLowSurrogate(typed[i + 1])) ++i;
      taken.AddByte('?');
    } else {
      taken.AddByte(static_cast<char>(UnicodeToCp1252(unit).value_or('?')));
    }
    // A long line pasted whole is cut like a long line laid out.
    const bool moreOnThisLine = i + 1 < typed.size() && typed[i + 1] != kParagraphSeparator;
    if (taken.segments.back().contentUnits >= kParagraphUnits && moreOnThisLine) {
      taken.EndSoftly();
    }
  }
  return taken;
}

}  // namespace

HeldEdit ShownText::TakeEdit(std::string_view held, std::size_t position, std::size_t removed,
                             std::u16string_view inserted, std::size_t capacity) {
  const Place first = Locate(held, position);
  const Place last = Locate(held, position + removed);
  const Paragraph lastParagraph = paragraphs_[last.paragraph];

  const std::size_t keptBytes = held.size() - (last.held - first.held);
  Typed typed = TakeTyped(inserted, capacity > keptBytes ? capacity - keptBytes : 0);

  // The paragraphs from the first to the last touched become these: the first one's start, what
  // was typed, and the last one's rest with its end.
  std::vector<Paragraph> replacement;
  Paragraph current{first.held - first.paragraphHeld, first.unit, 0};
  for (std::size_t i = 0; i < typed.segments.size(); ++i) {
    const Typed::Segment& segment = typed.segments[i];
    current.contentBytes += segment.contentBytes;
    current.contentUnits += segment.contentUnits;
    if (i + 1 == typed.segments.size()) break;
    current.endBytes = segment.endBytes;
    replacement.push_back(current);
    current = {};
  }
  current.contentBytes += last.paragraphHeld + lastParagraph.contentBytes - last.held;
  current.contentUnits += lastParagraph.contentUnits - last.unit;
  current.endBytes = lastParagraph.endBytes;
  replacement.push_back(current);

  // Taking out what stood between a lone CR and a lone LF would make the two one break, while
  // the widget still shows two: the CR is made a pair of its own.
  const bool joinsLoneBreaks = typed.bytes.empty() && first.held > 0 &&
                               held[first.held - 1] == '\r' && last.held < held.size() &&
                               held[last.held] == '\n';
  if (joinsLoneBreaks) {
    typed.bytes.push_back('\n');
    if (first.unit > 0 || first.paragraph == 0) {
      replacement.front().contentBytes += 1;
    } else {
      Paragraph& before = paragraphs_[first.paragraph - 1];
      (before.endBytes > 0 ? before.endBytes : before.contentBytes) += 1;
    }
  }

  const auto firstIndex = static_cast<std::ptrdiff_t>(first.paragraph);
  paragraphs_.erase(paragraphs_.begin() + firstIndex,
                    paragraphs_.begin() + static_cast<std::ptrdiff_t>(last.paragraph) + 1);
  paragraphs_.insert(paragraphs_.begin() + firstIndex, replacement.begin(), replacement.end());
  length_ = length_ - removed + typed.units.size();

  HeldEdit edit{first.held, last.held - first.held, std::move(typed.bytes), std::nullopt};
  if (typed.units != inserted) edit.shownInstead = std::move(typed.units);
  return edit;
}
