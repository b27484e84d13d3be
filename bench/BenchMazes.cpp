#include "BenchMazes.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

#include "MazeOutput.h"
#include "PerfectMaze.h"
#include "RandomWalls.h"
#include "classlib/core/IntegerText.h"

namespace {

void WriteMaze(MazeKind kind, std::int32_t size, const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot write " + path);
  MazeOutput out(file);
  SplitMix64 random(1);
  if (kind == MazeKind::Perfect) {
    out.WriteLayout(CarvePerfectMaze(size, size, random));
  } else {
    WriteRandomWalls(size, size, kind == MazeKind::Open ? 0.0 : 0.3, random, out);
  }
  if (!out.Finish()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string_view KindName(MazeKind kind) {
  switch (kind) {
    case MazeKind::Open:
      return "open";
    case MazeKind::RandomWalls:
      return "random";
    case MazeKind::Perfect:
      return "perfect";
  }
  return "";
}

const std::string& MazeFile(MazeKind kind, std::int32_t size) {
  static std::map<std::pair<MazeKind, std::int32_t>, std::string> written;
  auto [entry, isNew] = written.try_emplace({kind, size});
  if (isNew) {
    entry->second = std::string(MAZE_BENCH_DATA_DIR) + "/" + std::string(KindName(kind)) + "-" +
                    std::to_string(size) + ".txt";
    WriteMaze(kind, size, entry->second);
  }
  return entry->second;
}

TStringList MazeItems(MazeKind kind, std::int32_t size) {
  TStringList items;
  items.LoadCommaTextFromFile(MazeFile(kind, size));
  return items;
}

MazeGrid MazeGridOf(MazeKind kind, std::int32_t size) {
  const TStringList items = MazeItems(kind, size);
  MazeGrid maze(size, size);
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
  const auto kind = static_cast<MazeKind>(state.range(0));
  state.SetLabel(std::string(KindName(kind)));
  return kind;
}

std::int32_t SizeArgument(const benchmark::State& state) {
  return static_cast<std::int32_t>(state.range(1));
}

void EveryKindAndSize(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"kind", "size"})
      ->ArgsProduct({{static_cast<int>(MazeKind::Open), static_cast<int>(MazeKind::RandomWalls),
                      static_cast<int>(MazeKind::Perfect)},
                     {500, 1000, 2000}})
      ->Unit(benchmark::kMillisecond);
}
