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

// A maze's name comes from outside: it must neither end the page's data nor become markup.
TEST(ReplayPage, KeepsAHostileMazeNameAsText) {
  const CellRows cells = {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}};
  const SearchedMaze searched{GridOf<MazeGrid>(cells), GridOf<MarkGrid>(cells), std::nullopt};
  const std::string page =
      ReplayPage(searched, "", "x</script><script>alert(1)</script><!--&\"\xE9.txt");
  EXPECT_EQ(CountOf(page, "</script>"), 2u) << "the page's own two script elements only";
  EXPECT_EQ(CountOf(page, "<!--"), 0u);
  EXPECT_NE(page.find("<title>Search replay: x&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script"
                      "&gt;&lt;!--&amp;\"\xC3\xA9.txt</title>"),
            std::string::npos);
  EXPECT_NE(page.find("\"name\": \"x\\u003c/script>\\u003cscript>alert(1)\\u003c/script>"
                      "\\u003c!--&\\\"\xC3\xA9.txt\""),
            std::string::npos);
}

}  // namespace
