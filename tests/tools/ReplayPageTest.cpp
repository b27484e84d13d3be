#include <gtest/gtest.h>

#include <string>

#include "ReplayPage.h"
#include "tests/maze/GridBuilder.h"

namespace {

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

SearchedMaze WalledIn() {
  const CellRows cells = {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}};
  return SearchedMaze{GridOf<MazeGrid>(cells), GridOf<MarkGrid>(cells), std::nullopt};
}

// A maze's name comes from outside: it must neither end the page's data nor become markup, and
// it reaches the page exactly, byte for byte where it is no UTF-8.
TEST(ReplayPage, KeepsAHostileMazeNameAsText) {
  const std::string page =
      ReplayPage(WalledIn(), "", "x</script><script>alert(1)</script><!--&\"\xC3\xA9\xE9\x1B.txt");
  EXPECT_EQ(CountOf(page, "</script>"), 2u) << "the page's own two script elements only";
  EXPECT_EQ(CountOf(page, "<!--"), 1u) << "the walls' comment only";
  EXPECT_NE(page.find("<title>Search replay: x&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script"
                      "&gt;&lt;!--&amp;\"\xC3\xA9\\xE9\\u001B.txt</title>"),
            std::string::npos);
  EXPECT_NE(page.find("\"name\": \"x\\u003c/script>\\u003cscript>alert(1)\\u003c/script>"
                      "\\u003c!--&\\\"\xC3\xA9\\udce9\\u001b.txt\""),
            std::string::npos);
}

TEST(ReplayPage, NamesStandardInputAsSuch) {
  const std::string page = ReplayPage(WalledIn(), "", std::nullopt);
  EXPECT_NE(page.find("<title>Search replay: standard input</title>"), std::string::npos);
  EXPECT_NE(page.find("\"name\": null"), std::string::npos);
}

// The steps go as bits: 0 a way back, 1 and three bits a cell entered, the exit told apart.
TEST(ReplayPage, WritesTheStepsAsBits) {
  const std::string page = ReplayPage(WalledIn(), "0b7x", "steps.txt");
  EXPECT_NE(page.find("\"steps\": 4, \"exit\": true"), std::string::npos);
  // 1000 0 1111, then padding: 0x87 0x80.
  EXPECT_NE(page.find("<div id=\"replay-steps\" hidden><!--h4A=--></div>"), std::string::npos);
}

// The walls and the steps go into comments of a mebibyte at most, which nothing in them ends.
TEST(ReplayPage, PutsBigTextsIntoWholeComments) {
  const std::string steps(1572870, '0');  // 4 bits each: a little over 2^20 base64 digits
  const std::string page = ReplayPage(WalledIn(), steps, "big.txt");
  EXPECT_NE(page.find("\"exit\": false, \"wallComments\": 1, \"stepComments\": 2"),
            std::string::npos);
  const std::string opening = "<div id=\"replay-steps\" hidden><!--";
  const auto stepsAt = page.find(opening);
  ASSERT_NE(stepsAt, std::string::npos);
  const auto firstEnd = page.find("--><!--", stepsAt);
  EXPECT_EQ(firstEnd, stepsAt + opening.size() + (1u << 20));
  EXPECT_EQ(page.find("-->", firstEnd + 7), page.find("--></div>", stepsAt));
}

// Told before a page that a browser will take long over, in whole megabytes.
TEST(ReplayPage, TellsOfALargePageOnly) {
  EXPECT_EQ(LargeReplayPageNote(kLargeReplayPageBytes), std::nullopt);
  EXPECT_EQ(LargeReplayPageNote(94'881'498),
            "the replay page is 95 MB, so a browser takes some seconds to open it");
}

}  // namespace
