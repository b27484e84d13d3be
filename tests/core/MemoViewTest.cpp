#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "classlib/core/MemoView.h"
#include "classlib/core/TextSteps.h"
#include "tests/core/MemoFixtures.h"

namespace {

// A memo ten characters wide and three rows high.
class MemoViewing : public testing::Test {
 protected:
  MemoViewing() {
    view.SetMetrics(TenPixelMetrics());
    view.SetSize(100, 30);
  }

  void Hold(const std::string& text) { held.Replace(text); }
  std::size_t Cursor() const { return view.Selected().cursor; }
  void Press(MemoKey key, int times = 1) {
    for (int i = 0; i < times; ++i) view.Press(key, false);
  }
  std::string TopRowText() const {
    const Row row = view.VisibleRows().front();
    return std::string(view.Text().substr(row.start, row.end - row.start));
  }

  MemoText held;
  MemoView view{held};
};

TEST_F(MemoViewing, UpAndDownKeepTheirColumnOverShortRows) {
  Hold("0123456789\r\nab\r\n0123456789");
  view.Select({7, 7});
  Press(MemoKey::Down);
  EXPECT_EQ(Cursor(), 14u);  // the end of "ab"
  Press(MemoKey::Down);
  EXPECT_EQ(Cursor(), 23u);  // back in column 7
  Press(MemoKey::Up, 2);
  EXPECT_EQ(Cursor(), 7u);
  Press(MemoKey::Up);
  EXPECT_EQ(Cursor(), 7u);
}

TEST_F(MemoViewing, HomeAndEndKeepToTheRowOnAWrappedLine) {
  Hold("hello world again");  // rows "hello ", "world ", "again"
  view.Select({8, 8});
  Press(MemoKey::RowEnd);
  EXPECT_EQ(Cursor(), 11u);  // before the blank that ends the row, still on it
  EXPECT_EQ(view.CursorPoint()->y, 10);
  Press(MemoKey::RowStart);
  EXPECT_EQ(Cursor(), 6u);
  Press(MemoKey::TextEnd);
  EXPECT_EQ(Cursor(), 17u);
  Press(MemoKey::Left);
  Press(MemoKey::WordLeft);
  EXPECT_EQ(Cursor(), 12u);
}

TEST_F(MemoViewing, PagesAndTheEndScrollTheRowsToTheCursor) {
  std::string text;
  for (int line = 0; line < 20; ++line) text += "line " + std::to_string(line) + "\r\n";
  Hold(text);
  Press(MemoKey::PageDown);
  EXPECT_EQ(TopRowText(), "line 2");
  EXPECT_EQ(view.CursorPoint()->y, 0);
  Press(MemoKey::TextEnd);
  EXPECT_EQ(TopRowText(), "line 18");  // the last rows: "line 18", "line 19" and the empty one
  EXPECT_EQ(view.CursorPoint()->y, 20);
  Press(MemoKey::PageUp);
  EXPECT_EQ(TopRowText(), "line 16");
  view.ScrollRows(-100);
  EXPECT_EQ(view.Top(), 0u);
  EXPECT_FALSE(view.CursorPoint());
}

TEST_F(MemoViewing, ClicksSelectAPlaceAWordOrALineAndDragsExtendByThem) {
  Hold("one two three\r\nfour");  // rows "one two ", "three", "four"
  view.Click({42, 0}, 1, false);
  EXPECT_EQ(view.Selected(), (Selection{4, 4}));
  view.Click({42, 0}, 2, false);
  EXPECT_EQ(view.SelectedText(), "two");
  view.DragTo({12, 10});
  EXPECT_EQ(view.SelectedText(), "two three");
  view.DragTo({5, 0});
  EXPECT_EQ(view.SelectedText(), "one two");
  view.Click({0, 20}, 3, false);
  EXPECT_EQ(view.SelectedText(), "four");
  view.Click({0, 10}, 3, false);
  EXPECT_EQ(view.SelectedText(), "one two three\r\n");
  view.Click({500, 500}, 1, false);
  EXPECT_EQ(Cursor(), held.View().size());
}

// Whatever is edited above, within or below the rows on screen, the top row stays the start
// of a row, and the cursor shows after every key.
TEST_F(MemoViewing, KeepsTheTopOnARowAndTheCursorInSight) {
  std::mt19937 random(3);
  Hold(RandomMemoText(random, 4000));
  const MemoKey keys[] = {MemoKey::Left,     MemoKey::Right,   MemoKey::Up,       MemoKey::Down,
                          MemoKey::PageUp,   MemoKey::PageDown, MemoKey::RowEnd,  MemoKey::WordLeft,
                          MemoKey::Backspace, MemoKey::Delete,  MemoKey::Return,   MemoKey::Undo,
                          MemoKey::Redo,     MemoKey::WordRight};
  for (int step = 0; step < 2000; ++step) {
    const int choice = std::uniform_int_distribution(0, 19)(random);
    if (choice < 14) {
      view.Press(keys[choice], step % 3 == 0);
      ASSERT_TRUE(view.CursorPoint()) << step;
    } else if (choice < 16) {
      view.Type(RandomSplice(random, held.View()).inserted);
      ASSERT_TRUE(view.CursorPoint()) << step;
    } else if (choice < 18) {
      view.ScrollRows(std::uniform_int_distribution(-5, 5)(random));
    } else {
      // An edit somewhere else, as an undone drag would make it.
      const std::size_t far =
          std::uniform_int_distribution<std::size_t>(0, held.View().size())(random);
      view.Select({far, far});
      view.Type("x");
      view.ScrollRows(std::uniform_int_distribution(-50, 50)(random));
    }
    std::size_t rowStart = 0;
    while (rowStart < view.Top()) {
      const WrapLayout& rows = view.Layout();
      const Row row = rows.RowAt(rowStart);
      ASSERT_FALSE(row.Last());
      rowStart = row.next;
    }
    ASSERT_EQ(rowStart, view.Top()) << step;
  }
}

}  // namespace
