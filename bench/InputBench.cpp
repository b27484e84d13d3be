// Reading a maze file, splitting it into items and converting the items.

#include <cstdint>
#include <filesystem>
#include <string>

#include "BenchMazes.h"
#include "classlib/core/CommaTextFile.h"
#include "classlib/core/FileReading.h"
#include "classlib/core/IntegerText.h"

namespace {

// The random-walls file of the benchmark's size.
const std::string& SizedFile(const benchmark::State& state) {
  return MazeFile(MazeKind::RandomWalls, static_cast<std::int32_t>(state.range(0)));
}

// Counts the file's bytes as the work done in every run.
void CountFileBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(std::filesystem::file_size(SizedFile(state))) *
                          static_cast<std::int64_t>(state.iterations()));
}

void BM_ReadFile(benchmark::State& state) {
  const std::string& file = SizedFile(state);
  for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(file));
  CountFileBytes(state);
}

// Loading the file into a list: as lines, or as the maze command's items.
template <void (TStringList::*Load)(const FileName&)>
void BM_Load(benchmark::State& state) {
  const std::string& file = SizedFile(state);
  for (auto _ : state) {
    TStringList list;
    (list.*Load)(file);
    benchmark::DoNotOptimize(list);
  }
  CountFileBytes(state);
}

void BM_JoinLines(benchmark::State& state) {
  TStringList lines;
  lines.LoadFromFile(SizedFile(state));
  for (auto _ : state) benchmark::DoNotOptimize(lines.Text());
  CountFileBytes(state);
}

void BM_SplitItems(benchmark::State& state) {
  TStringList lines;
  lines.LoadFromFile(SizedFile(state));
  const std::string joined = lines.Text();
  for (auto _ : state) {
    state.PauseTiming();
    std::string text = joined;
    TStringList items;
    state.ResumeTiming();
    items.SetCommaText(std::move(text));
    benchmark::DoNotOptimize(items);
  }
  CountFileBytes(state);
}

void BM_ReadItems(benchmark::State& state) {
  const std::string& file = SizedFile(state);
  for (auto _ : state) {
    CommaTextFile text(file);
    ItemReader items = text.Items();
    std::size_t count = 0;
    for (std::string_view item; items.Next(item);) ++count;
    benchmark::DoNotOptimize(count);
  }
  CountFileBytes(state);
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
BENCHMARK(BM_Load<&TStringList::LoadFromFile>)->Apply(MazeSides);
BENCHMARK(BM_JoinLines)->Apply(MazeSides);
BENCHMARK(BM_SplitItems)->Apply(MazeSides);
BENCHMARK(BM_Load<&TStringList::LoadCommaTextFromFile>)->Apply(MazeSides);
// The whole reading stage of the maze command: the file read, its items taken one by one.
BENCHMARK(BM_ReadItems)->Apply(MazeSides);
BENCHMARK(BM_ConvertItems)->Apply(MazeSides);
