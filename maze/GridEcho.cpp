#include "GridEcho.h"

#include "classlib/core/IntegerText.h"
#include "classlib/core/TStringList.h"
#include "classlib/core/TextBox.h"

void FillMazeGrid(MazeGrid& maze, const TStringList& items, TextBox& echo) {
  std::int32_t itemIndex = 0;
  for (std::int32_t row = 0; row < maze.Rows(); ++row) {
    for (std::int32_t col = 0; col < maze.Cols(); ++col) {
      maze[row][col] = StrToInt(items.Strings(itemIndex));
      ++itemIndex;
      echo.Append(DecimalForm(maze[row][col]).View());
    }
    echo.Append("\n");
  }
}

void FillMarkGrid(MarkGrid& marks, TextBox& echo) {
  for (std::int32_t row = 0; row < marks.Rows(); ++row) {
    for (std::int32_t col = 0; col < marks.Cols(); ++col) {
      marks[row][col] = 0;
      echo.Append(DecimalForm(marks[row][col]).View());
    }
    echo.Append("\n");
  }
}
