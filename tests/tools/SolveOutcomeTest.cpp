#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SolveOutcome.h"

namespace {

// Every kind of byte a box may hold: plain ASCII, what JSON escapes, controls, code-page
// letters, and CR LF pairs beside a lone CR.
constexpr const char* kMixedText = "a\"b\\c\td\x01\x7F\x80\x81\xE9\r\r\n";

TEST(SolveOutcomeOutput, EscapesForJsonAndDecodesTheCodePage) {
  SolveOutcome outcome;
  outcome.maze.Replace(kMixedText);
  std::ostringstream out;
  WriteJson(outcome, out);
  EXPECT_EQ(out.str(),
            "{\"maze\": \"a\\\"b\\\\c\\td\\u0001\\u007F\u20AC\\u0081\u00E9\\r\\r\\n\", "
            "\"marks\": \"\", \"report\": null, \"error\": null}\n");
}

}  // namespace
