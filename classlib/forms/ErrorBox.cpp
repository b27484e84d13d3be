/*
 * Breaks up long unbroken runs for the error box: a zero-width space goes into every run of more
 * than 40 non-blank characters.
 */
#include "ErrorBox.h"

namespace {

constexpr std::size_t kLongestUnbrokenRun = 40;
constexpr char16_t kZeroWidthSpace = u'\u200B';

bool IsBlank(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u2028' || c == u'\u2029';
}

}  // namespace

std::u16string WithBreakOpportunities(std::u16string_view text) {
  std::u16string shown;
  shown.reserve(text.size() + text.size() / kLongestUnbrokenRun);
  std::size_t run = 0;
  for (const char16_t c : text) {
    run = IsBlank(c) ? 0 : run + 1;
    // 85 letters in a row get one before the 41st and one before the 81st.
    if (run > kLongestUnbrokenRun) {
      shown += kZeroWidthSpace;
      run = 1;
    }
    shown += c;
  }
  return shown;
}
