/*
 * Converts text among a single-byte code page, UTF-8 and UTF-16. A byte outside 0x80 to 0x9F is
 * its own code point; that range goes through a 32-entry table, searched in order on the way back.
 * DecodeUtf8 reads one UTF-8 character, and DecodeEachUtf8 drives it over a whole text, giving
 * nothing at the first bad sequence. Characters the code page lacks become '?', and unpaired
 * UTF-16 surrogates become U+FFFD in UTF-8 or '?' in the code page.
 */
#include "CodePage.h"

#include <algorithm>
#include <array>

namespace {

// Bytes 0x80 to 0x9F are where the code page differs from Latin-1.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes one to four bytes, by range; for example U+00E9 is below 0x800 and becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Above 0xFFFF the value is split into a pair: U+1F600 less 0x10000 is 0xF600, giving 0xD800 +
// 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
}

bool IsHighSurrogate(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

// The text's characters, each added to the output by `append`; none when the text is not
// valid UTF-8.
template <typename Out, typename Append>
std::optional<Out> DecodeEachUtf8(std::string_view text, Append append) {
  Out out;
  // No character takes more output units than its UTF-8 bytes, so this one reservation covers the
  // whole output.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    // DecodeUtf8 moves pos past the character on success, which is what advances this loop.
    const auto character = DecodeUtf8(text, pos);
    if (!character) return std::nullopt;
    append(out, *character);
  }
  return out;
}

}  // namespace

// pos must be below text.size(); on failure pos is left where it was. The lead byte gives the
// length and its payload bits, and `smallest` is the least value that length may carry, so an
// overlong C0 80 decodes to 0 and is refused.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t c = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is refused before any byte past it is read.
  if (text.size() - pos < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = c << 6 | (next & 0x3F);
  }
  // Values in the surrogate range are refused because UTF-8 may not carry them.
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  pos += length;
  return c;
}

char16_t Cp1252ToUnicode(unsigned char byte) noexcept {
  if (byte >= 0x80 && byte < 0xA0) return kHighControlRange[byte - 0x80];
  return byte;
}

// Code points 0x00 to 0x7F and 0xA0 to 0xFF map straight back; anything else is found only if the
// table lists it.
std::optional<unsigned char> UnicodeToCp1252(char32_t character) noexcept {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<unsigned char>(character);
  }
  for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] == character) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

bool IsAscii(std::string_view text) noexcept {
  // Gathers the bits of every byte with no early way out, a loop the compiler turns into
  // wide steps; long texts are almost always plain ASCII and read to the end anyway.
  unsigned char bits = 0;
  for (const char c : text) bits |= static_cast<unsigned char>(c);
  // Any byte of 0x80 or more sets the top bit of the combination.
  return bits < 0x80;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    // ASCII, most of any text, is the same in UTF-8: each run of it is copied in one piece.
    const auto high = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const auto highPos = static_cast<std::size_t>(high - text.begin());
    out.append(text.substr(pos, highPos - pos));
    // Stops once no high byte is left, so the last run is appended once and nothing past the end
    // is read.
    if (highPos == text.size()) break;
    AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(text[highPos])));
    pos = highPos + 1;
  }
  return out;
}

// Fails only on invalid UTF-8; valid characters with no code page byte become '?'.
std::optional<std::string> Utf8ToCp1252(std::string_view text) {
  return DecodeEachUtf8<std::string>(text, [](std::string& out, char32_t character) {
    out += static_cast<char>(UnicodeToCp1252(character).value_or('?'));
  });
}

// Text that is not valid UTF-8 is taken as already in the code page and returned unchanged.
std::string OutsideTextToCp1252(std::string_view text) {
  return Utf8ToCp1252(text).value_or(std::string(text));
}

std::u16string Cp1252ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char c : text) out += Cp1252ToUnicode(static_cast<unsigned char>(c));
  return out;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
  return DecodeEachUtf8<std::u16string>(text, AppendUtf16);
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    char32_t c = text[pos];
    // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = U+1F600, and the increment consumes the low half.
    if (IsHighSurrogate(text[pos]) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++pos] - 0xDC00);
    } else if (IsHighSurrogate(text[pos]) || IsLowSurrogate(text[pos])) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::string Utf16ToCp1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    // A valid pair stands for one character above 0xFFFF, which the code page lacks, so it yields
    // a single '?'.
    if (IsHighSurrogate(text[pos]) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
      ++pos;
      out += '?';
    } else {
      out += static_cast<char>(UnicodeToCp1252(text[pos]).value_or('?'));
    }
  }
  return out;
}
