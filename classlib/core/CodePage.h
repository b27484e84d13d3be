#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text is held as 8-bit characters of the system code page, Windows-1252. These convert it
// to and from Unicode where it meets the outside world: file names, the screen, terminals.

// The character a code-page byte stands for. The five bytes the code page leaves undefined
// stand for the control characters of the same number, so that every byte survives a round trip.
char16_t Cp1252ToUnicode(unsigned char byte) noexcept;

// The code-page byte for a character, or none when the code page has no such character.
std::optional<unsigned char> UnicodeToCp1252(char32_t character) noexcept;

// Whether every byte is below 0x80, where the code page, Unicode and UTF-8 agree.
bool IsAscii(std::string_view text) noexcept;

std::string Cp1252ToUtf8(std::string_view text);

// Decodes the UTF-8 character at `pos` and moves past it; none, and `pos` left where it was,
// for a malformed sequence, an overlong form, a surrogate or a value beyond U+10FFFF.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

// UTF-8 text in the code page, a character it cannot hold becoming "?"; none when the text is
// not valid UTF-8.
std::optional<std::string> Utf8ToCp1252(std::string_view text);

// Text from outside that is UTF-8 when it can be, as the program holds it: UTF-8 in the code
// page as Utf8ToCp1252 gives it, anything else taken byte for byte.
std::string OutsideTextToCp1252(std::string_view text);

// The forms of Unicode that the Windows API takes and gives: names of files, command lines.

std::u16string Cp1252ToUtf16(std::string_view text);

// None when the text is not valid UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

// A surrogate without its partner, which Windows allows in names, becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// What a Unicode control holds, in the code page: a character the code page lacks (a pair of
// surrogates is one character) becomes "?".
std::string Utf16ToCp1252(std::u16string_view text);
