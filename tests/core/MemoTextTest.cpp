#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// Within the room a memo gives, text without carriage returns taken in one append must leave
// what one append a piece leaves; one character beyond it is refused.
TEST(MemoText, TakesWithinItsRoomWhatPiecesWouldLeave) {
  const std::vector<std::vector<std::string>> pieceLists = {
      {"1", "0", "\n", "-10", "\n"}, {"\n", "\n"}, {"", "7", ""}};
  for (const std::string start : {"", "x\r\n", "x\n"}) {
    for (const std::size_t capacity : {3, 6, 8, 100}) {
      for (const auto& pieces : pieceLists) {
        MemoText memo(std::string(), capacity);
        memo.Replace(start);
        std::string joined;
        for (const std::string& piece : pieces) joined += piece;
        const std::size_t stored = joined.size() + std::count(joined.begin(), joined.end(), '\n');
        if (stored > memo.AppendRoom()) continue;
        MemoText reference(std::string(), capacity);
        reference.Replace(start);
        memo.Append(joined);
        EXPECT_EQ(std::make_pair(memo.Text(), false), AfterAppendingEach(reference, pieces))
            << testing::PrintToString(start) << " + " << testing::PrintToString(pieces)
            << " within " << capacity;
      }
    }
  }
  MemoText memo("ab\r\n", 10);
  ASSERT_EQ(memo.AppendRoom(), 6u);
  EXPECT_THROW(memo.Append("1234567"), EInvalidOperation);
  memo.Append("123456");
  EXPECT_EQ(memo.AppendRoom(), 0u);
}

// After a text whose breaks were never paired, appending goes the long way round, and the
// memo promises no room.
TEST(MemoText, PromisesNoRoomWhileItsBreaksAreNotPaired) {
  MemoText memo;
  memo.Replace("x\r");
  EXPECT_EQ(memo.AppendRoom(), 0u);
  memo.Clear();
  EXPECT_GT(memo.AppendRoom(), 0u);
}

// A text in parts, as a long report is made.
class PartedText final : public TextSource {
 public:
  explicit PartedText(std::vector<std::string> parts) : parts_(std::move(parts)) {}
  std::size_t PairedLength() const override {
    std::string whole;
    for (const std::string& part : parts_) whole += part;
    return WithPairedLineBreaks(whole).size();
  }
  void WriteParts(const std::function<void(std::string_view)>& take) const override {
    for (const std::string& part : parts_) take(part);
  }

 private:
  std::vector<std::string> parts_;
};

// Setting a text made in parts does what setting the joined text does: breaks paired, nothing
// when it stays the same, a refusal beyond the capacity that keeps the old text.
TEST(MemoText, SetsATextInPartsAsTheWholeText) {
  const std::vector<std::vector<std::string>> partLists = {
      {"top=0\n", "0:1,1,4\n\n", "\n"}, {"a\r\n", "b\r", "c\n"}, {}, {"", "Memo4\r\n"}};
  for (const std::size_t capacity : {5, 10, 100}) {
    for (const auto& parts : partLists) {
      MemoText inParts("Memo4\r\n", capacity);
      MemoText whole("Memo4\r\n", capacity);
      int changes = 0;
      inParts.SetOnChange([&] { ++changes; });
      std::string joined;
      for (const std::string& part : parts) joined += part;
      bool refused = false;
      try {
        inParts.SetText(PartedText(parts));
      } catch (const EInvalidOperation&) {
        refused = true;
      }
      bool refusedWhole = false;
      try {
        whole.SetText(joined);
      } catch (const EInvalidOperation&) {
        refusedWhole = true;
      }
      EXPECT_EQ(std::make_pair(inParts.Text(), refused), std::make_pair(whole.Text(), refusedWhole))
          << testing::PrintToString(parts) << " within " << capacity;
      EXPECT_EQ(changes, inParts.Text() == "Memo4\r\n" ? 0 : 1);
    }
  }
}

}  // namespace
