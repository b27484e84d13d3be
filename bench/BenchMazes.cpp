/*
 * Turns the shared maze files into what the benchmarks run on: the file's items, a grid filled
 * from those items, a mark grid set to zero, and the kind and size read from a benchmark's
 * arguments.
 */
#include "BenchMazes.h"

#include "classlib/core/IntegerText.h"

TStringList MazeItems(MazeKind kind, std::int32_t size) {
  TStringList items;
  items.LoadCommaTextFromFile(MazeFile(kind, size));
  return items;
}

MazeGrid MazeGridOf(MazeKind kind, std::int32_t size) {
  const TStringList items = MazeItems(kind, size);
  MazeGrid maze(size, size);
  // Items fill the grid row by row, so index equals row*size+col. For example, at size 500, row 1,
  // col 2 reads item 502. The file must hold at least size*size items.
  int index = 0;
  for (std::int32_t row = 0; row < size; ++row) {
    for (std::int32_t col = 0; col < size; ++col) maze[row][col] = StrToInt(items.Strings(index++));
  }
  return maze;
}

MarkGrid EmptyMarks(std::int32_t size) {
  MarkGrid marks(size, size);
  for (std::int32_t row = 0; row < size; ++row) {
    for (std::int32_t col = 0; col < size; ++col) marks[row][col] = 0;
  }
  return marks;
}

MazeKind KindArgument(benchmark::State& state) {
  // range(0) holds the enumerator's int value, as registered by EveryKindAndSize.
  const auto kind = static_cast<MazeKind>(state.range(0));
  state.SetLabel(std::string(KindName(kind)));
  return kind;
}

std::int32_t SizeArgument(const benchmark::State& state) {
  return static_cast<std::int32_t>(state.range(1));
}

void EveryKindAndSize(benchmark::internal::Benchmark* bench) {
  // ArgsProduct crosses 3 kinds with 3 sizes, giving 9 runs.
  bench->ArgNames({"kind", "size"})
      ->ArgsProduct({{static_cast<int>(MazeKind::Open), static_cast<int>(MazeKind::RandomWalls),
                      static_cast<int>(MazeKind::Perfect)},
                     {500, 1000, 2000}})
      ->Unit(benchmark::kMillisecond);
}
