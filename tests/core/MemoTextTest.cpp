#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/core/Exceptions.h"
#include "classlib/core/MemoText.h"

namespace {

// A box that offers only reading and setting, so that appending takes the long way round.
class ReadAndSetBox final : public TextBox {
 public:
  explicit ReadAndSetBox(MemoText& memo) : memo_(memo) {}
  void Clear() override { memo_.Clear(); }
  std::string Text() const override { return memo_.Text(); }
  void SetText(std::string_view text) override { memo_.SetText(text); }

 private:
  MemoText& memo_;
};

TEST(MemoText, PairsEveryLoneLineBreak) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\nb", "a\r\nb"},   {"a\rb", "a\r\nb"}, {"a\r\nb", "a\r\nb"},   {"a\n\rb", "a\r\n\r\nb"},
      {"\n\n", "\r\n\r\n"}, {"a\r", "a\r\n"},   {"\r\r\n", "\r\n\r\n"}, {"", ""},
  };
  for (const auto& [text, held] : cases) {
    MemoText memo;
    memo.SetText(text);
    EXPECT_EQ(memo.Text(), held) << testing::PrintToString(text);
  }
}

TEST(MemoText, ChangesNothingWhenTheTextStaysTheSame) {
  MemoText memo("Memo4\r\n");
  int changes = 0;
  memo.SetOnChange([&] { ++changes; });
  memo.SetText("Memo4\n");
  memo.Replace("Memo4\r\n");
  memo.Append("");
  EXPECT_EQ(changes, 0);
  memo.SetText("other");
  memo.Clear();
  memo.Clear();
  EXPECT_EQ(changes, 2);
}

TEST(MemoText, ReplaceKeepsLineBreaksAsTheyAre) {
  MemoText memo;
  memo.Replace("a\nb\r");
  EXPECT_EQ(memo.Text(), "a\nb\r");
}

TEST(MemoText, RefusesATextBeyondItsCapacityAndKeepsTheOldOne) {
  MemoText memo("old", 4);
  memo.SetText("a\nb");  // four characters once paired: just fits
  EXPECT_EQ(memo.Text(), "a\r\nb");
  EXPECT_THROW(memo.SetText("a\n\nb"), EInvalidOperation);
  EXPECT_THROW(memo.Append("c"), EInvalidOperation);
  EXPECT_EQ(memo.Text(), "a\r\nb");
  try {
    memo.SetText("12345");
    ADD_FAILURE() << "a text beyond the capacity was taken";
  } catch (const EInvalidOperation& error) {
    EXPECT_EQ(error.Message(), "Text exceeds memo capacity");
  }
}

// Appending in place must give exactly what reading, appending and setting again gives,
// refusals included, also after a text whose breaks were never paired.
TEST(MemoText, AppendsExactlyAsReadingAndSettingAgain) {
  const std::vector<std::string> starts = {"", "x", "x\r\n", "x\ny", "x\r"};
  const std::vector<std::string> pieces = {"1", "-10", "\n", "\r", "\r\n", "\n\r", "a\nb", ""};
  for (const std::string& start : starts) {
    MemoText inPlace(std::string(), 12);
    MemoText longWay(std::string(), 12);
    inPlace.Replace(start);
    longWay.Replace(start);
    ReadAndSetBox reference(longWay);
    for (const std::string& piece : pieces) {
      bool refusedInPlace = false;
      bool refusedLongWay = false;
      try {
        inPlace.Append(piece);
      } catch (const EInvalidOperation&) {
        refusedInPlace = true;
      }
      try {
        reference.Append(piece);
      } catch (const EInvalidOperation&) {
        refusedLongWay = true;
      }
      EXPECT_EQ(refusedInPlace, refusedLongWay);
      ASSERT_EQ(inPlace.Text(), longWay.Text())
          << testing::PrintToString(start) << " + " << testing::PrintToString(piece);
    }
  }
}

// What appending `pieces` one by one leaves: the text, and whether a piece was refused.
std::pair<std::string, bool> AfterAppendingEach(MemoText memo,
                                                const std::vector<std::string>& pieces) {
  try {
    for (const std::string& piece : pieces) memo.Append(piece);
    return {memo.Text(), false};
  } catch (const EInvalidOperation&) {
    return {memo.Text(), true};
  }
}

// Pieces taken in one step must leave what one append a piece leaves, refusals included.
TEST(MemoText, AppendsPiecesExactlyAsOneByOne) {
  const std::vector<std::vector<std::string>> pieceLists = {
      {"1", "0", "\n", "-10", "\n"}, {"\r", "\n"}, {"a\r", "\nb"}, {"", "7", ""}, {}};
  for (const std::string start : {"", "x\r\n", "x\n"}) {
    for (const std::size_t capacity : {3, 6, 8, 100}) {
      for (const auto& pieces : pieceLists) {
        MemoText memo(std::string(), capacity);
        memo.Replace(start);
        std::string joined;
        std::vector<std::size_t> ends;
        for (const std::string& piece : pieces) ends.push_back((joined += piece).size());
        bool refused = false;
        try {
          memo.AppendPieces(joined, ends);
        } catch (const EInvalidOperation&) {
          refused = true;
        }
        MemoText reference(std::string(), capacity);
        reference.Replace(start);
        EXPECT_EQ(std::make_pair(memo.Text(), refused), AfterAppendingEach(reference, pieces))
            << testing::PrintToString(start) << " + " << testing::PrintToString(pieces)
            << " within " << capacity;
      }
    }
  }
}

}  // namespace
