#include "GridEcho.h"

#include <vector>

#include "classlib/core/IntegerText.h"
#include "classlib/core/TStringList.h"
#include "classlib/core/TextBox.h"

namespace {

// Gathers the echo's pieces, one a cell and one a line end, and hands them to the box a batch
// at a time: a box that appends in place then takes a batch in one step instead of millions
// of calls, and any other box still gets one append a piece, in the same order.
class EchoBatch {
 public:
  explicit EchoBatch(TextBox& box) : box_(box) {}

  void Add(std::string_view piece) {
    joined_ += piece;
    pieceEnds_.push_back(joined_.size());
    if (joined_.size() >= kLength) Hand();
  }

  // Hands every piece gathered so far to the box.
  void Hand() {
    box_.AppendPieces(joined_, pieceEnds_);
    joined_.clear();
    pieceEnds_.clear();
  }

 private:
  static constexpr std::size_t kLength = std::size_t{1} << 16;

  TextBox& box_;
  std::string joined_;
  std::vector<std::size_t> pieceEnds_;
};

// The cell's value by the integer rule. When there is none, the cells stored before it are
// handed to the box first, so the echo holds them, as appending each as it was stored would
// have left it; if the box refuses one of them, that refusal, which would have come first,
// is the error.
std::int32_t TakeItem(const TStringList& items, std::int32_t itemIndex, EchoBatch& echo) {
  try {
    return StrToInt(items.Strings(itemIndex));
  } catch (...) {
    echo.Hand();
    throw;
  }
}

}  // namespace

void FillMazeGrid(MazeGrid& maze, const TStringList& items, TextBox& echo) {
  EchoBatch batch(echo);
  std::int32_t itemIndex = 0;
  for (std::int32_t row = 0; row < maze.Rows(); ++row) {
    for (std::int32_t col = 0; col < maze.Cols(); ++col) {
      maze[row][col] = TakeItem(items, itemIndex, batch);
      ++itemIndex;
      batch.Add(DecimalForm(maze[row][col]).View());
    }
    batch.Add("\n");
  }
  batch.Hand();
}

void FillMarkGrid(MarkGrid& marks, TextBox& echo) {
  EchoBatch batch(echo);
  for (std::int32_t row = 0; row < marks.Rows(); ++row) {
    for (std::int32_t col = 0; col < marks.Cols(); ++col) {
      marks[row][col] = 0;
      batch.Add(DecimalForm(marks[row][col]).View());
    }
    batch.Add("\n");
  }
  batch.Hand();
}
