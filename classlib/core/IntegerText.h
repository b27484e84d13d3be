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

// The same rule, raising EConvertError "'text' is not a valid integer value" for a text that
// is no integer.
std::int32_t StrToInt(std::string_view text);

// The decimal form of a value: its digits without leading zeros, with "-" when negative.
// Held in place, so that writing many values allocates nothing.
class DecimalForm {
 public:
  explicit DecimalForm(std::int32_t value) noexcept;
  std::string_view View() const noexcept { return {chars_.data(), size_}; }

 private:
  std::array<char, 11> chars_;  // room for "-2147483648"
  std::size_t size_;
};

// How many characters the decimal form of a value has.
std::size_t DecimalLength(std::int32_t value) noexcept;

std::string IntToStr(std::int32_t value);
