// Filling and echoing the grids: the memo's in-place append against a box that offers only read
// and set, which reads and sets the whole text for every cell.

#include <cstdint>
#include <string>

#include "BenchMazes.h"
#include "classlib/core/CommaTextFile.h"
#include "classlib/core/MemoText.h"
#include "maze/GridEcho.h"

namespace {

// A box with only the three operations the maze command needs, so that every append reads
// the whole text and sets it again.
class ReadAndSetBox final : public TextBox {
 public:
  void Clear() override { memo_.Clear(); }
  std::string Text() const override { return memo_.Text(); }
  void SetText(std::string_view text) override { memo_.SetText(text); }

 private:
  MemoText memo_;
};

template <typename Box>
void BM_EchoMaze(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  // A text without quotes is read without being changed, so one serves every run.
  CommaTextFile text(MazeFile(MazeKind::RandomWalls, size));
  MazeGrid maze(size, size);
  for (auto _ : state) {
    Box box;
    FillMazeGrid(maze, text.Items(), box);
    benchmark::DoNotOptimize(box);
  }
  state.SetItemsProcessed(std::int64_t{size} * size *
                          static_cast<std::int64_t>(state.iterations()));
}

template <typename Box>
void BM_EchoMarks(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  MarkGrid marks(size, size);
  for (auto _ : state) {
    Box box;
    FillMarkGrid(marks, box);
    benchmark::DoNotOptimize(box);
  }
  state.SetItemsProcessed(std::int64_t{size} * size *
                          static_cast<std::int64_t>(state.iterations()));
}

// Sizes on which the read-and-set box, whose time grows with the square of the cells, still
// finishes in well under a second.
void SmallSides(benchmark::internal::Benchmark* bench) {
  bench->ArgName("size")->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
}

void AllSides(benchmark::internal::Benchmark* bench) {
  SmallSides(bench);
  bench->Arg(500)->Arg(1000)->Arg(2000);
}

}  // namespace

BENCHMARK(BM_EchoMaze<MemoText>)->Apply(AllSides);
BENCHMARK(BM_EchoMaze<ReadAndSetBox>)->Apply(SmallSides);
BENCHMARK(BM_EchoMarks<MemoText>)->Apply(AllSides);
BENCHMARK(BM_EchoMarks<ReadAndSetBox>)->Apply(SmallSides);
