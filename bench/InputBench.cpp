// Reading a maze file, splitting it into items and converting the items.

#include <cstdint>
#include <filesystem>
#include <string>

#include "BenchMazes.h"
#include "classlib/core/FileReading.h"
#include "classlib/core/IntegerText.h"

namespace {

// The random-walls file of the benchmark's size; counts its bytes as the work done.
const std::string& FileForRun(benchmark::State& state) {
  const std::string& file =
      MazeFile(MazeKind::RandomWalls, static_cast<std::int32_t>(state.range(0)));
  state.SetBytesProcessed(static_cast<std::int64_t>(std::filesystem::file_size(file)) *
                          static_cast<std::int64_t>(state.iterations()));
  return file;
}

void BM_ReadFile(benchmark::State& state) {
  const std::string& file =
      MazeFile(MazeKind::RandomWalls, static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(file));
  FileForRun(state);
}

void BM_LoadLines(benchmark::State& state) {
  const std::string& file =
      MazeFile(MazeKind::RandomWalls, static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    TStringList lines;
    lines.LoadFromFile(file);
    benchmark::DoNotOptimize(lines);
  }
  FileForRun(state);
}

void BM_JoinLines(benchmark::State& state) {
  TStringList lines;
  lines.LoadFromFile(MazeFile(MazeKind::RandomWalls, static_cast<std::int32_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(lines.Text());
  FileForRun(state);
}

void BM_SplitItems(benchmark::State& state) {
  TStringList lines;
  lines.LoadFromFile(MazeFile(MazeKind::RandomWalls, static_cast<std::int32_t>(state.range(0))));
  const std::string joined = lines.Text();
  for (auto _ : state) {
    state.PauseTiming();
    std::string text = joined;
    TStringList items;
    state.ResumeTiming();
    items.SetCommaText(std::move(text));
    benchmark::DoNotOptimize(items);
  }
  FileForRun(state);
}

// The whole reading stage of the maze command: file to items.
void BM_LoadItems(benchmark::State& state) {
  const std::string& file =
      MazeFile(MazeKind::RandomWalls, static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    TStringList items;
    items.LoadCommaTextFromFile(file);
    benchmark::DoNotOptimize(items);
  }
  FileForRun(state);
}

void BM_ConvertItems(benchmark::State& state) {
  const TStringList items =
      MazeItems(MazeKind::RandomWalls, static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (int index = 0; index < items.Count(); ++index) sum += StrToInt(items.Strings(index));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(items.Count()) *
                          static_cast<std::int64_t>(state.iterations()));
}

void MazeSides(benchmark::internal::Benchmark* bench) {
  bench->ArgName("size")->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_ReadFile)->Apply(MazeSides);
BENCHMARK(BM_LoadLines)->Apply(MazeSides);
BENCHMARK(BM_JoinLines)->Apply(MazeSides);
BENCHMARK(BM_SplitItems)->Apply(MazeSides);
BENCHMARK(BM_LoadItems)->Apply(MazeSides);
BENCHMARK(BM_ConvertItems)->Apply(MazeSides);
