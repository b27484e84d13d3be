// The search on open, random and perfect mazes.

#include <cstdint>

#include "BenchMazes.h"
#include "SearchRecording.h"
#include "maze/FindPath.h"

namespace {

// Times `search(maze, marks, size, recording)` on the benchmark's maze, with a fresh mark grid
// and recording each time.
template <typename Search>
void TimeSearch(benchmark::State& state, Search search) {
  const MazeKind kind = KindArgument(state);
  const std::int32_t size = SizeArgument(state);
  const MazeGrid maze = MazeGridOf(kind, size);
  for (auto _ : state) {
    state.PauseTiming();
    MarkGrid marks = EmptyMarks(size);
    SearchRecording recording;
    state.ResumeTiming();
    benchmark::DoNotOptimize(search(maze, marks, size, recording));
  }
}

void BM_FindPath(benchmark::State& state) {
  TimeSearch(state, [](const MazeGrid& maze, MarkGrid& marks, std::int32_t size, SearchRecording&) {
    return FindPath(maze, marks, size, size);
  });
}

// The search as pictures and replay pages run it, unwatched and recorded step by step: the
// difference is what watching costs.
void BM_FindWayOut(benchmark::State& state) {
  TimeSearch(state, [](const MazeGrid& maze, MarkGrid& marks, std::int32_t size, SearchRecording&) {
    return FindWayOut(maze, marks, size, size);
  });
}

void BM_FindWayOutRecorded(benchmark::State& state) {
  TimeSearch(state, [](const MazeGrid& maze, MarkGrid& marks, std::int32_t size,
                       SearchRecording& recording) {
    return FindWayOut(maze, marks, size, size, recording);
  });
}

}  // namespace

BENCHMARK(BM_FindPath)->Apply(EveryKindAndSize);
BENCHMARK(BM_FindWayOut)->Apply(EveryKindAndSize);
BENCHMARK(BM_FindWayOutRecorded)->Apply(EveryKindAndSize);
