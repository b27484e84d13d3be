/*
 * Tables of texts with the int32 each should give, or none for a refusal, drive ParseInteger
 * through decimal and hexadecimal forms. Further tests check that StrToInt throws EConvertError
 * naming the text, and that IntToStr, DecimalForm and DecimalLength write digits that convert
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "classlib/core/Exceptions.h"
#include "classlib/core/IntegerText.h"

namespace {

// One table row; an empty value means ParseInteger must refuse the text.
struct IntegerCase {
  std::string text;
  std::optional<std::int32_t> value;  // none: no integer
};

// gtest finds this through argument-dependent lookup, so a failing row is shown by its quoted
// text.
void PrintTo(const IntegerCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class IntegerRule : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerRule, ConvertsOrRefuses) {
  const IntegerCase& c = GetParam();
  EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

// From these rows: leading blanks pass but a tab does not, anything after the digits refuses, and
// a sign must come once, right before the digits. Leading zeros do not count toward the range, so
// "000000000000002147483647" is taken, while 2147483648 is refused.
INSTANTIATE_TEST_SUITE_P(
    Decimal, IntegerRule,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{"007", 7}, IntegerCase{"+5", 5},
                    IntegerCase{"-0", 0}, IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", INT32_MIN},
                    IntegerCase{"000000000000002147483647", 2147483647}, IntegerCase{"   12", 12},
                    IntegerCase{"2147483648", std::nullopt},
                    IntegerCase{"-2147483649", std::nullopt},
                    IntegerCase{"99999999999999999999", std::nullopt},
                    IntegerCase{"", std::nullopt}, IntegerCase{"   ", std::nullopt},
                    IntegerCase{"+", std::nullopt}, IntegerCase{"-", std::nullopt},
                    IntegerCase{"--5", std::nullopt}, IntegerCase{"- 5", std::nullopt},
                    IntegerCase{"5 ", std::nullopt}, IntegerCase{"1.5", std::nullopt},
                    IntegerCase{"\t5", std::nullopt}, IntegerCase{"5\r", std::nullopt},
                    IntegerCase{"1e3", std::nullopt}, IntegerCase{"Edit2", std::nullopt}));

// Prefixes are "$", "0x" or "x" in either case, with no sign before them. Up to 32 bits are read
// as two's complement, so "$FFFFFFFF" gives -1 and "$80000000" gives INT32_MIN. Nine significant
// digits, as in "$100000000", refuse.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, IntegerRule,
    testing::Values(IntegerCase{"$1F", 31}, IntegerCase{"0x1f", 31}, IntegerCase{"0X1F", 31},
                    IntegerCase{"x1f", 31}, IntegerCase{"X1F", 31}, IntegerCase{"  $10", 16},
                    IntegerCase{"$FFFFFFFF", -1}, IntegerCase{"$80000000", INT32_MIN},
                    IntegerCase{"$7FFFFFFF", 2147483647}, IntegerCase{"$0", 0},
                    IntegerCase{"$0000000000FF", 255}, IntegerCase{"$100000000", std::nullopt},
                    IntegerCase{"$", std::nullopt}, IntegerCase{"0x", std::nullopt},
                    IntegerCase{"-$5", std::nullopt}, IntegerCase{"+0x5", std::nullopt},
                    IntegerCase{"$1G", std::nullopt}, IntegerCase{"$ 1", std::nullopt},
                    IntegerCase{"$1 ", std::nullopt}));

// The error message quotes the refused text as it was given, blanks included.
TEST(StrToInt, NamesTheTextItRefuses) {
  EXPECT_EQ(StrToInt(" -42"), -42);
  for (const std::string text : {"Edit2", "", "5 "}) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), "'" + text + "' is not a valid integer value");
    }
  }
}

TEST(DecimalForm, WritesPlainDigitsThatConvertBack) {
  // INT32_MIN is included because it has no positive counterpart in int32.
  for (const std::int32_t value : {0, 7, -1, 10, 2147483647, INT32_MIN}) {
    const std::string text = IntToStr(value);
    EXPECT_EQ(text, std::to_string(value));
    EXPECT_EQ(StrToInt(text), value);
  }
}

TEST(StrToInt, TakesALoneDigitAndRefusesAnyOtherLoneCharacter) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    EXPECT_EQ(ParseInteger(std::string(1, digit)), digit - '0');
    EXPECT_EQ(StrToInt(std::string(1, digit)), digit - '0');
  }
  // The first two characters are the neighbours of the digits in ASCII. The rest are prefixes or
  // signs that need digits after them.
  for (const char other : {'/', ':', 'x', '$', '+', '-', ' '}) {
    EXPECT_EQ(ParseInteger(std::string(1, other)), std::nullopt) << other;
    EXPECT_THROW(StrToInt(std::string(1, other)), EConvertError) << other;
  }
}

TEST(DecimalForm, WritesOneDigitAndLongerValuesAndKnowsTheirLength) {
  for (const std::int32_t value : {0, 9, -9, 10, -10, 99, 100, 2147483647, INT32_MIN}) {
    const DecimalForm form(value);
    const std::string_view text = form.View();
    EXPECT_EQ(text, std::to_string(value));
    // For example, INT32_MIN is written as 11 characters with its minus sign, so DecimalLength
    // must give 11.
    EXPECT_EQ(DecimalLength(value), text.size());
  }
}

}  // namespace
