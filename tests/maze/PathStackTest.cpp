/*
 * Tests for PathStack: pushes beyond capacity are dropped, Pop fills the caller's record and
 * returns its address or nullptr when empty, and a negative capacity throws. The text form is
 * "top=N" followed by one "index:row,col,dir" line per entry from the bottom, each with an empty
 * line after it. It must match a plainly built string for any values, and TextFormLength must
 * equal the length AppendTextForm adds.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "maze/PathStack.h"

namespace {

// Goes through operator<<, so these tests check the stream form and not AppendTextForm directly.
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
  // With capacity zero the stack is full from the start, so this push is dropped and top stays -1.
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
  // The fourth push meets a full stack and is dropped, so only three entries appear below.
  stack.Push({4, 4, 4});
  EXPECT_EQ(TextForm(stack), "top=2\n0:1,1,1\n\n1:2,2,2\n\n2:3,3,3\n\n");
}

TEST(PathStack, PopsTheLatestEntryWithAllItsFields) {
  PathStack stack(4);
  stack.Push({1, 1, 3});
  // -5 and 2147483647 check that each field keeps its full signed 32-bit value through a push and
  // pop.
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
  // The test expects the error that array new raises for a negative length.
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

// Each value written plainly, as the text form must read however the values change from one
// entry to the next.
std::string PlainTextForm(const std::vector<PathEntry>& entries) {
  // The size is cast to int before subtracting, so an empty vector gives "top=-1" rather than a
  // wrapped unsigned value; two entries give "top=1".
  std::string text = "top=" + std::to_string(static_cast<int>(entries.size()) - 1) + "\n";
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const PathEntry& entry = entries[index];
    text += std::to_string(index) + ":" + std::to_string(entry.row) + "," +
            std::to_string(entry.col) + "," + std::to_string(entry.dir) + "\n\n";
  }
  return text;
}

// Rows and columns that step up and down across a digit more or less, jump, stay, turn
// negative and reach both ends of the range; and a trail long enough that its form is written
// in several parts and its indices gain digits.
TEST(PathStackText, WritesEveryValueWhereverItsDigitsChange) {
  const std::vector<std::int32_t> values = {0,   1,   0,   1,  2,    9,  10,  11,     10,
                                            9,   8,   98,  99, 100,  99, 100, 101,    1000,
                                            999, 5,   5,   -1, 0,    -1, -2,  -10,    -9,
                                            -10, 0,   1,   2147483647, 2147483646, 2147483647,
                                            -2147483647 - 1, -2147483647, 7};
  std::vector<PathEntry> entries;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The column runs through the values in reverse and the direction cycles 0 to 8, so
    // neighbouring fields differ in sign and width.
    entries.push_back({values[i], values[values.size() - 1 - i], static_cast<std::int32_t>(i % 9)});
  }
  // These 12000 extra entries push the indices to five digits and make the text long.
  for (std::int32_t i = 0; i < 12000; ++i) entries.push_back({i, 1000 - i % 7, 1 + i % 8});
  // The capacity equals the entry count, so no push is dropped and every entry reaches the text
  // form.
  PathStack stack(static_cast<std::int32_t>(entries.size()));
  for (const PathEntry& entry : entries) stack.Push(entry);
  std::string text;
  stack.AppendTextForm(text);
  EXPECT_EQ(text, PlainTextForm(entries));
}

TEST(PathStackText, KnowsItsLengthBeforeItIsWritten) {
  PathStack stack(12);
  for (std::int32_t i = 0; i < 12; ++i) stack.Push({i * 1001 - 3, 2147483647 - i, i % 9});
  while (true) {
    std::string text = "before";
    stack.AppendTextForm(text);
    // Subtracting the 6 characters of "before" leaves only what was appended. The loop checks
    // every depth from 12 down to empty before a failed Pop breaks it.
    EXPECT_EQ(stack.TextFormLength(), text.size() - 6) << text;
    PathEntry popped{};
    if (stack.Pop(popped) == nullptr) break;
  }
}

}  // namespace
