#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "maze/PathStack.h"

namespace {

std::string TextForm(const PathStack& stack) {
  std::ostringstream out;
  out << stack;
  return out.str();
}

bool SameEntry(const PathEntry& a, const PathEntry& b) {
  return a.row == b.row && a.col == b.col && a.dir == b.dir;
}

TEST(PathStack, OfCapacityZeroIsEmptyAndFullAtOnce) {
  PathStack stack(0);
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_TRUE(stack.IsFull());
  stack.Push({1, 1, 2});
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_EQ(TextForm(stack), "top=-1\n");
}

TEST(PathStack, DropsAnEntryPushedWhenFull) {
  PathStack stack(3);
  stack.Push({1, 1, 1});
  stack.Push({2, 2, 2});
  stack.Push({3, 3, 3});
  ASSERT_TRUE(stack.IsFull());
  stack.Push({4, 4, 4});
  EXPECT_EQ(TextForm(stack), "top=2\n0:1,1,1\n\n1:2,2,2\n\n2:3,3,3\n\n");
}

TEST(PathStack, PopsTheLatestEntryWithAllItsFields) {
  PathStack stack(4);
  stack.Push({1, 1, 3});
  stack.Push({-5, 2147483647, 8});
  PathEntry entry{0, 0, 0};
  EXPECT_EQ(stack.Pop(entry), &entry);
  EXPECT_TRUE(SameEntry(entry, {-5, 2147483647, 8}));
  EXPECT_EQ(stack.Pop(entry), &entry);
  EXPECT_TRUE(SameEntry(entry, {1, 1, 3}));
  EXPECT_TRUE(stack.IsEmpty());
}

TEST(PathStack, PopFromEmptyGivesNoneAndLeavesTheRecord) {
  PathStack stack(2);
  PathEntry entry{7, 8, 9};
  EXPECT_EQ(stack.Pop(entry), nullptr);
  EXPECT_TRUE(SameEntry(entry, {7, 8, 9}));
  EXPECT_TRUE(stack.IsEmpty());
}

TEST(PathStack, RefusesANegativeCapacity) {
  EXPECT_THROW(PathStack(-1), std::bad_array_new_length);
}

TEST(PathStackText, ListsEveryEntryFromTheBottomWithAnEmptyLineAfterEach) {
  PathStack stack(5);
  EXPECT_EQ(TextForm(stack), "top=-1\n");
  stack.Push({4, 7, 8});
  EXPECT_EQ(TextForm(stack), "top=0\n0:4,7,8\n\n");
  PathStack two(2);
  two.Push({1, 1, 3});
  two.Push({1, 2, 4});
  EXPECT_EQ(TextForm(two), "top=1\n0:1,1,3\n\n1:1,2,4\n\n");
}

TEST(PathStackText, WritesNegativeValuesWithAMinus) {
  std::ostringstream out;
  out << PathEntry{-1, 0, 5};
  EXPECT_EQ(out.str(), "-1,0,5\n");
}

TEST(PathStackText, LeavesTheStackAsItWas) {
  PathStack stack(3);
  stack.Push({1, 1, 2});
  std::ostringstream out;
  out << stack << stack;
  EXPECT_EQ(out.str(), "top=0\n0:1,1,2\n\ntop=0\n0:1,1,2\n\n");
}

TEST(PathStackText, KnowsItsLengthBeforeItIsWritten) {
  PathStack stack(12);
  for (std::int32_t i = 0; i < 12; ++i) stack.Push({i * 1001 - 3, 2147483647 - i, i % 9});
  while (true) {
    std::string text = "before";
    stack.AppendTextForm(text);
    EXPECT_EQ(stack.TextFormLength(), text.size() - 6) << text;
    PathEntry popped{};
    if (stack.Pop(popped) == nullptr) break;
  }
}

}  // namespace
