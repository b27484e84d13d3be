#include "PerfectMaze.h"

#include <array>
#include <vector>

namespace {

// The rooms of a maze, numbered row by row from the room at (1, 1).
class RoomLattice {
 public:
  RoomLattice(std::int32_t rows, std::int32_t cols) noexcept
      : roomRows_(static_cast<std::uint32_t>(rows - 1) / 2),
        roomCols_(static_cast<std::uint32_t>(cols - 1) / 2) {}

  std::int32_t CellRow(std::uint32_t room) const noexcept {
    return static_cast<std::int32_t>(2 * (room / roomCols_) + 1);
  }
  std::int32_t CellCol(std::uint32_t room) const noexcept {
    return static_cast<std::int32_t>(2 * (room % roomCols_) + 1);
  }

  // The rooms above, below, left and right of `room` that exist; gives how many.
  std::uint32_t Neighbours(std::uint32_t room, std::array<std::uint32_t, 4>& out) const noexcept {
    const std::uint32_t row = room / roomCols_;
    const std::uint32_t col = room % roomCols_;
    std::uint32_t count = 0;
    if (row > 0) out[count++] = room - roomCols_;
    if (row + 1 < roomRows_) out[count++] = room + roomCols_;
    if (col > 0) out[count++] = room - 1;
    if (col + 1 < roomCols_) out[count++] = room + 1;
    return count;
  }

 private:
  std::uint32_t roomRows_;
  std::uint32_t roomCols_;
};

void OpenRoomAndWallBefore(MazeLayout& maze, const RoomLattice& rooms, std::uint32_t from,
                           std::uint32_t to) noexcept {
  maze.Open((rooms.CellRow(from) + rooms.CellRow(to)) / 2,
            (rooms.CellCol(from) + rooms.CellCol(to)) / 2);
  maze.Open(rooms.CellRow(to), rooms.CellCol(to));
}

void CarveRooms(MazeLayout& maze, SplitMix64& random) {
  const RoomLattice rooms(maze.Rows(), maze.Cols());
  // The walk's way back is kept on a stack of our own: it can be as long as there are rooms,
  // far deeper than the call stack allows.
  std::vector<std::uint32_t> trail{0};
  maze.Open(1, 1);
  std::array<std::uint32_t, 4> neighbours{};
  std::array<std::uint32_t, 4> unvisited{};
  while (!trail.empty()) {
    const std::uint32_t room = trail.back();
    const std::uint32_t neighbourCount = rooms.Neighbours(room, neighbours);
    std::uint32_t unvisitedCount = 0;
    for (std::uint32_t i = 0; i < neighbourCount; ++i) {
      const std::uint32_t next = neighbours[i];
      if (!maze.IsOpen(rooms.CellRow(next), rooms.CellCol(next))) {
        unvisited[unvisitedCount++] = next;
      }
    }
    if (unvisitedCount == 0) {
      trail.pop_back();
      continue;
    }
    const std::uint32_t next = unvisited[random.Below(unvisitedCount)];
    OpenRoomAndWallBefore(maze, rooms, room, next);
    trail.push_back(next);
  }
}

// The greatest odd number not above `position`: the last room's row or column.
std::int32_t LastRoomAtOrBefore(std::int32_t position) noexcept {
  return position % 2 == 1 ? position : position - 1;
}

// A dead end from the last room down to the inner corner (rows - 2, cols - 2), then the last
// cell diagonally beyond it.
void OpenWayToLastCell(MazeLayout& maze) noexcept {
  const std::int32_t innerRow = maze.Rows() - 2;
  const std::int32_t innerCol = maze.Cols() - 2;
  const std::int32_t roomCol = LastRoomAtOrBefore(innerCol);
  for (std::int32_t row = LastRoomAtOrBefore(innerRow) + 1; row <= innerRow; ++row) {
    maze.Open(row, roomCol);
  }
  for (std::int32_t col = roomCol + 1; col <= innerCol; ++col) maze.Open(innerRow, col);
  maze.Open(maze.Rows() - 1, maze.Cols() - 1);
}

}  // namespace

MazeLayout CarvePerfectMaze(std::int32_t rows, std::int32_t cols, SplitMix64& random) {
  MazeLayout maze(rows, cols);
  CarveRooms(maze, random);
  OpenWayToLastCell(maze);
  return maze;
}
