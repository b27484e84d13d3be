#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "classlib/core/MemoEditor.h"
#include "classlib/core/TextSteps.h"
#include "tests/core/MemoFixtures.h"

namespace {

class MemoEditing : public testing::Test {
 protected:
  void Hold(const std::string& text) { held.Replace(text); }
  void Cursor(std::size_t at) { editor.MoveCursor(at, false); }
  std::string Text() const { return std::string(editor.Text()); }

  MemoText held;
  MemoEditor editor{held};
};

TEST_F(MemoEditing, TypingReplacesTheSelection) {
  Hold("one two three");
  editor.Select({4, 7});
  editor.Type("2");
  EXPECT_EQ(Text(), "one 2 three");
  EXPECT_EQ(editor.Selected(), (Selection{5, 5}));
}

TEST_F(MemoEditing, BackspaceAndDeleteTakeALineBreakWhole) {
  Hold("ab\r\ncd");
  Cursor(4);
  editor.DeleteBack(false);
  EXPECT_EQ(Text(), "abcd");
  Hold("ab\r\ncd");
  Cursor(2);
  editor.DeleteOn(false);
  EXPECT_EQ(Text(), "abcd");
  editor.MoveCursor(3, false);  // between a CR and its LF: the cursor stands before the CR
  EXPECT_EQ(editor.Selected().cursor, 3u);
  Hold("a\r\nb");
  editor.MoveCursor(2, false);
  EXPECT_EQ(editor.Selected().cursor, 1u);
}

TEST_F(MemoEditing, WordDeletesTakeAWordAndTheBlanksBeside) {
  Hold("alpha beta gamma");
  Cursor(11);
  editor.DeleteBack(true);
  EXPECT_EQ(Text(), "alpha gamma");
  editor.DeleteOn(true);
  EXPECT_EQ(Text(), "alpha ");
}

TEST_F(MemoEditing, TakesNoMoreThanItsCapacity) {
  held.SetCapacity(8);
  Hold("abc\r\n");
  Cursor(5);
  editor.Type("defgh");
  EXPECT_EQ(Text(), "abc\r\ndef");
  editor.Type("i");
  EXPECT_EQ(Text(), "abc\r\ndef");
  // A paste that would end between a CR and its LF leaves the CR out too.
  Hold("abcdef");
  editor.SelectAll();
  editor.Insert("abcdefg\r\nh");
  EXPECT_EQ(Text(), "abcdefg");
}

// Keys typed one after another are undone a word at a time; a paste, a deletion run and a
// drag are each undone on their own, and undo puts the selection back as it was.
TEST_F(MemoEditing, UndoesRunsOfKeysAsOneAndRestoresTheSelection) {
  Hold("");
  for (const char c : std::string("the cat")) editor.Type(std::string(1, c));
  editor.Undo();
  EXPECT_EQ(Text(), "the ");
  editor.Undo();
  EXPECT_EQ(Text(), "");
  editor.Redo();
  editor.Redo();
  EXPECT_EQ(Text(), "the cat");
  EXPECT_EQ(editor.Selected(), (Selection{7, 7}));

  editor.DeleteBack(false);
  editor.DeleteBack(false);
  editor.Select({0, 3});
  editor.Insert("a");
  editor.Select({0, 1});
  editor.MoveSelectionTo(2);  // "a" dragged after the blank
  EXPECT_EQ(Text(), " ac");
  EXPECT_EQ(editor.Selected(), (Selection{1, 2}));
  editor.Undo();
  EXPECT_EQ(Text(), "a c");
  EXPECT_EQ(editor.Selected(), (Selection{0, 1}));
  editor.Undo();
  EXPECT_EQ(Text(), "the c");
  EXPECT_EQ(editor.Selected(), (Selection{0, 3}));
  editor.Undo();
  EXPECT_EQ(Text(), "the cat");
  EXPECT_TRUE(editor.CanRedo());
}

TEST_F(MemoEditing, AMovedCursorEndsARunOfKeys) {
  Hold("");
  editor.Type("a");
  editor.Type("b");
  Cursor(1);
  editor.Type("c");
  editor.Undo();
  EXPECT_EQ(Text(), "ab");
}

TEST_F(MemoEditing, TextSetFromOutsideForgetsTheEditsAndTheSelection) {
  Hold("old");
  editor.SelectAll();
  editor.Type("new");
  held.SetText("from a command");
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_EQ(editor.Selected(), (Selection{0, 0}));
  editor.Undo();
  EXPECT_EQ(Text(), "from a command");
}

// Random edits of every kind, on texts with lines short and long: after each, the held text is
// what a plain string edited the same way holds, and undo and redo only ever go back and forth
// between texts that were there.
TEST(MemoEditorModel, HoldsWhatAPlainStringHoldsThroughRandomEdits) {
  std::mt19937 random(7);
  for (int round = 0; round < 10; ++round) {
    MemoText held(RandomMemoText(random, 2000));
    MemoEditor editor(held);
    TextsThroughUndo texts(held.Text());
    for (int step = 0; step < 400; ++step) {
      std::string model = texts.Current();
      const std::size_t size = model.size();
      const auto place = [&] {
        return SnapToStep(model, std::uniform_int_distribution<std::size_t>(0, size)(random));
      };
      // Half the edits go on from where the last left the cursor, so that runs of keys join.
      if (std::uniform_int_distribution(0, 1)(random) == 0) editor.Select({place(), place()});
      const Selection selection = editor.Selected();
      const std::size_t start = selection.Start();
      const std::size_t end = selection.End();
      const std::size_t cursor = selection.cursor;
      enum { kEdit, kUndo, kRedo } made = kEdit;
      switch (std::uniform_int_distribution(0, 7)(random)) {
        case 0: {
          const std::string typed = std::uniform_int_distribution(0, 1)(random) == 0
                                        ? std::string(1, "ab \xE9"[step % 4])
                                        : RandomSplice(random, model).inserted;
          editor.Type(typed);
          model.replace(start, end - start, typed);
          break;
        }
        case 1:
          editor.DeleteBack(false);
          if (start != end) {
            model.erase(start, end - start);
          } else {
            model.erase(PreviousStep(model, cursor), cursor - PreviousStep(model, cursor));
          }
          break;
        case 2:
          editor.DeleteOn(false);
          if (start != end) {
            model.erase(start, end - start);
          } else {
            model.erase(cursor, NextStep(model, cursor) - cursor);
          }
          break;
        case 3: {
          const std::string paired = WithPairedLineBreaks(RandomMemoText(random, 400));
          editor.Insert(paired);
          model.replace(start, end - start, paired);
          break;
        }
        case 4: {
          const std::size_t to = place();
          editor.MoveSelectionTo(to);
          if (to < start || to > end) {
            const std::string moved = model.substr(start, end - start);
            model.erase(start, end - start);
            model.insert(to < start ? to : to - moved.size(), moved);
          }
          break;
        }
        case 5:
          editor.Undo();
          made = kUndo;
          break;
        case 6:
          editor.Redo();
          made = kRedo;
          break;
        default:
          editor.DeleteSelection();
          model.erase(start, end - start);
      }
      const std::string now = held.Text();
      if (made == kEdit) {
        ASSERT_EQ(now, model) << "round " << round << " step " << step;
        texts.Edited(now);
      } else {
        ASSERT_TRUE(texts.Went(now, made == kUndo)) << "round " << round << " step " << step;
      }
      ASSERT_TRUE(IsStep(now, editor.Selected().cursor) && IsStep(now, editor.Selected().anchor));
    }
  }
}

}  // namespace
