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

// The walls and the steps go into comments of a mebibyte at most, which nothing in them ends.
TEST(ReplayPage, PutsBigTextsIntoWholeComments) {
  const std::string steps((1u << 20) + 5, 'b');
  const std::string page = ReplayPage(WalledIn(), steps, "big.txt");
  EXPECT_NE(page.find("\"steps\": 1048581, \"wallComments\": 1, \"stepComments\": 2"),
            std::string::npos);
  const auto stepsAt = page.find("<div id=\"replay-steps\" hidden><!--");
  ASSERT_NE(stepsAt, std::string::npos);
  EXPECT_EQ(page.find("--><!--" + std::string(5, 'b') + "--></div>"),
            stepsAt + 34 + (1u << 20));
}

}  // namespace
