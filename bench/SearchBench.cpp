// The search on open, random and perfect mazes.

#include <cstdint>

#include "BenchMazes.h"
#include "maze/FindPath.h"

namespace {

void BM_FindPath(benchmark::State& state) {
  const MazeKind kind = KindArgument(state);
  const std::int32_t size = SizeArgument(state);
  const MazeGrid maze = MazeGridOf(kind, size);
  for (auto _ : state) {
    state.PauseTiming();
    MarkGrid marks = EmptyMarks(size);
    state.ResumeTiming();
    benchmark::DoNotOptimize(FindPath(maze, marks, size, size));
  }
}

}  // namespace

BENCHMARK(BM_FindPath)->Apply(EveryKindAndSize);
