#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The integer rule: leading blanks, then either a decimal number with an optional sign or a
// hexadecimal number after "$", "x", "X", "0x" or "0X", and nothing after it. Decimal values
// must fit 32 bits; hexadecimal ones give the 32 bits of at most eight significant digits.
std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept;

// Raises EConvertError "'text' is not a valid integer value".
[[noreturn]] void RaiseNotAnInteger(std::string_view text);

// The same rule, raising EConvertError for a text that is no integer. Inline with a short way
// for a lone digit: a maze file has millions of those.
inline std::int32_t StrToInt(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  if (const auto value = ParseInteger(text)) return *value;
  RaiseNotAnInteger(text);
}

// The decimal form of a value: its digits without leading zeros, with "-" when negative.
// Held in place, so that writing many values allocates nothing.
class DecimalForm {
 public:
  // The length of the longest form, "-2147483648".
  static constexpr std::size_t kLongest = 11;

  // Inline with a short way for one digit: the echoes write millions of those.
  explicit DecimalForm(std::int32_t value) noexcept {
    if (value >= 0 && value <= 9) {
      chars_[0] = static_cast<char>('0' + value);
      size_ = 1;
    } else {
      size_ = Write(value);
    }
  }

  std::string_view View() const noexcept { return {chars_.data(), size_}; }

 private:
  std::size_t Write(std::int32_t value) noexcept;

  std::array<char, kLongest> chars_;
  std::size_t size_;
};

// How many characters the decimal form of a value has.
std::size_t DecimalLength(std::int32_t value) noexcept;

std::string IntToStr(std::int32_t value);
