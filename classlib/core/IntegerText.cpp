/*
 * Parses integer text by the rule in IntegerText.h and writes decimal forms. ParseInteger skips
 * leading spaces, then picks hexadecimal by its prefix or else decimal; each helper gives none on
 * any stray character, and StrToInt turns none into EConvertError through RaiseNotAnInteger.
 * DecimalForm::Write serves the values its inline one-digit path leaves, and DecimalLength counts
 * characters without writing any.
 */
#include "IntegerText.h"

#include <charconv>
#include <limits>

#include "Exceptions.h"

namespace {

constexpr std::size_t kMaxHexDigits = 8;

bool IsDecimalDigit(char c) noexcept { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) noexcept {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> ParseHexDigits(std::string_view digits) noexcept {
  if (digits.empty()) return std::nullopt;
  // Leading zeros are dropped before the eight-digit limit, so "000000001" passes; eight digits
  // may set the sign bit, so "FFFFFFFF" gives -1. A bare prefix such as "$" gives none.
  const std::size_t significant = digits.find_first_not_of('0');
  if (significant == std::string_view::npos) return 0;
  digits.remove_prefix(significant);
  if (digits.size() > kMaxHexDigits) return std::nullopt;
  std::uint32_t bits = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    bits = bits << 4 | static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(bits);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) noexcept {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // One more than the largest value, so that "-2147483648" fits before the sign is applied.
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  // Stopping once past the limit keeps the magnitude far below what 64 bits hold, however many
  // digits follow.
  for (const char c : text) {
    if (!IsDecimalDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > kLimit) return std::nullopt;
  }
  // A negative magnitude may equal the limit, giving -2147483648; only a positive one is refused
  // there, so "2147483648" gives none.
  if (negative) return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  if (magnitude == kLimit) return std::nullopt;
  return static_cast<std::int32_t>(magnitude);
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept {
  // Only spaces are skipped: an empty or all-space text gives none, and a trailing space fails as
  // a stray character.
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    return ParseHexDigits(text.substr(1));
  }
  if (text.starts_with("0x") || text.starts_with("0X")) return ParseHexDigits(text.substr(2));
  return ParseDecimal(text);
}

void RaiseNotAnInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::size_t DecimalForm::Write(std::int32_t value) noexcept {
  const auto result = std::to_chars(chars_.data(), chars_.data() + chars_.size(), value);
  return static_cast<std::size_t>(result.ptr - chars_.data());
}

std::size_t DecimalLength(std::int32_t value) noexcept {
  // The magnitude taken unsigned, where even that of -2147483648 fits.
  const std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  std::size_t length = value < 0 ? 2 : 1;
  // The bound is 64 bits wide, so it never wraps past 4294967295; for -123 the length starts at 2
  // and grows at 10 and 100 to give 4.
  for (std::uint64_t bound = 10; magnitude >= bound; bound *= 10) ++length;
  return length;
}

std::string IntToStr(std::int32_t value) { return std::string(DecimalForm(value).View()); }
