// Converts arbitrary text by the integer rule and holds it to the rule as written; writes
// values in decimal form and converts them back.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ReferenceText.h"
#include "Require.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/IntegerText.h"

namespace {

void CheckConversion(const std::string& text) {
  const auto value = ParseInteger(text);
  // Both sides are optionals, so a text the rule refuses must also give no value here.
  Require(value == ReferenceInteger(text), "the value is the one the rule gives");
  try {
    // If StrToInt returns while the rule gives nothing, this comparison with an empty optional
    // fails.
    Require(StrToInt(text) == value, "StrToInt gives the value");
  } catch (const EConvertError& error) {
    // A throw is accepted only when the rule gives no value, and then only with the message that
    // quotes the text.
    Require(!value, "only a text that is no integer is refused");
    Require(error.Message() == "'" + text + "' is not a valid integer value",
            "the refusal names the text");
  }
}

void CheckDecimalForm(std::int32_t value) {
  const std::string text(DecimalForm(value).View());
  Require(text == std::to_string(value), "the decimal form is plain digits and a minus");
  Require(IntToStr(value) == text, "IntToStr gives the decimal form");
  Require(ParseInteger(text) == value, "the decimal form converts back to the value");
  // The reference rule skips only spaces before the number, so two of them must leave the value
  // unchanged.
  Require(ParseInteger("  " + text) == value, "leading blanks change nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckConversion(text);
  // Every value the text yields also goes through the round trip through its decimal form.
  if (const auto value = ParseInteger(text)) CheckDecimalForm(*value);
  if (size >= sizeof(std::int32_t)) {
    std::int32_t bits = 0;
    // The first four bytes, in host byte order, reach values such as INT32_MIN that random text
    // seldom spells out; memcpy reads them without any alignment concern.
    std::memcpy(&bits, data, sizeof bits);
    CheckDecimalForm(bits);
  }
  return 0;
}
