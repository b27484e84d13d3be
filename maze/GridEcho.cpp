#include "GridEcho.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "classlib/core/IntegerText.h"
#include "classlib/core/ItemReader.h"
#include "classlib/core/TStringList.h"
#include "classlib/core/TextBox.h"

namespace {

// Gathers the echo's pieces, one a cell and one a line end, and hands them to the box a batch
// at a time, within the room the box is sure to have: a memo then takes millions of cells in
// a few appends. Pieces beyond that room go one by one, so that a refusal comes at the same
// piece as it would for appends one a cell.
class EchoBatch {
 public:
  explicit EchoBatch(TextBox& box)
      : box_(box), room_(box.AppendRoom()), chars_(std::make_unique_for_overwrite<char[]>(kSize)) {}

  void AddValue(std::int32_t value) {
    if (static_cast<std::uint32_t>(value) < 10) return AddDigit(static_cast<char>('0' + value));
    const DecimalForm form(value);
    const std::string_view piece = form.View();
    if (piece.size() > room_) return AppendAlone(piece);
    // Always the longest form's length, which the compiler copies in two moves; only the
    // form's own characters count.
    std::memcpy(chars_.get() + used_, piece.data(), DecimalForm::kLongest);
    Took(piece.size(), piece.size());
  }

  void AddDigit(char digit) {
    if (room_ < 1) return AppendAlone(std::string_view(&digit, 1));
    chars_[used_] = digit;
    Took(1, 1);
  }

  // A line end, which the box stores as a pair.
  void AddLineEnd() {
    if (room_ < 2) return AppendAlone("\n");
    chars_[used_] = '\n';
    Took(1, 2);
  }

  // `count` zeros, the echo of as many cells of 0.
  void AddZeros(std::int32_t count) {
    auto left = static_cast<std::size_t>(count);
    while (left > 0 && room_ > 0) {
      const std::size_t run = std::min({left, room_, kSize - used_});
      std::memset(chars_.get() + used_, '0', run);
      Took(run, run);
      left -= run;
    }
    for (; left > 0; --left) AppendAlone("0");
  }

  // Hands every piece gathered so far to the box.
  void Hand() {
    if (used_ == 0) return;
    const std::string_view batch(chars_.get(), used_);
    used_ = 0;
    box_.Append(batch);
  }

 private:
  static constexpr std::size_t kSize = std::size_t{1} << 16;

  // A piece beyond the room goes alone, after what was gathered, and so does every piece
  // after it.
  void AppendAlone(std::string_view piece) {
    Hand();
    room_ = 0;
    box_.Append(piece);
  }

  // `stored` is how many characters the box holds for the `length` just gathered.
  void Took(std::size_t length, std::size_t stored) {
    used_ += length;
    room_ -= stored;
    // Room for the longest copy is kept, so that a piece never has to be split.
    if (used_ > kSize - 16) Hand();
  }

  TextBox& box_;
  std::size_t room_;  // what the box is sure to take beyond what is gathered
  std::unique_ptr<char[]> chars_;
  std::size_t used_ = 0;
};

// The next item's value by the integer rule. When there is none, the cells stored before it
// are handed to the box first, so the echo holds them, as appending each as it was stored
// would have left it; if the box refuses one of them, that refusal, which would have come
// first, is the error.
std::int32_t TakeItem(ItemReader& items, std::int32_t itemIndex, EchoBatch& echo) {
  std::string_view item;
  if (!items.Next(item)) {
    echo.Hand();
    RaiseListIndexOutOfBounds(itemIndex);
  }
  try {
    return StrToInt(item);
  } catch (...) {
    echo.Hand();
    throw;
  }
}

}  // namespace

void FillMazeGrid(MazeGrid& maze, ItemReader items, TextBox& echo) {
  // Everything the loop keeps in locals: the echo writes characters, which the compiler must
  // otherwise take to change any field it reads.
  EchoBatch batch(echo);
  const std::int32_t rows = maze.Rows();
  const std::int32_t cols = maze.Cols();
  std::int32_t itemIndex = 0;
  for (std::int32_t row = 0; row < rows; ++row) {
    std::int32_t* const cells = maze[row];
    for (std::int32_t col = 0; col < cols; ++col) {
      const std::int32_t value = TakeItem(items, itemIndex, batch);
      cells[col] = value;
      ++itemIndex;
      batch.AddValue(value);
    }
    batch.AddLineEnd();
  }
  batch.Hand();
}

void FillMarkGrid(MarkGrid& marks, TextBox& echo) {
  EchoBatch batch(echo);
  const std::int32_t rows = marks.Rows();
  const std::int32_t cols = marks.Cols();
  for (std::int32_t row = 0; row < rows; ++row) {
    std::int32_t* const cells = marks[row];
    for (std::int32_t col = 0; col < cols; ++col) cells[col] = 0;
    batch.AddZeros(cols);
    batch.AddLineEnd();
  }
  batch.Hand();
}
