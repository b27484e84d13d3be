// Writing the results: the path report into its box, and maze-solve's output, held in memos or
// written as the command goes.

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>

#include "BenchMazes.h"
#include "PlainOutput.h"
#include "SolveOutcome.h"
#include "classlib/core/MemoText.h"
#include "maze/FindPath.h"
#include "maze/PathStack.h"

namespace {

// A stream that takes everything and keeps nothing, so that only making the output counts.
class DiscardingBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// A trail of `count` entries, as a search through a maze 2000 cells wide leaves it.
void FillTrail(PathStack& stack, std::int32_t count) {
  for (std::int32_t index = 0; index < count; ++index) {
    stack.Push({1 + index / 2000 % 2000, 1 + index % 2000, 1 + index % 8});
  }
}

void BM_StackTextForm(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  PathStack stack(count);
  FillTrail(stack, count);
  for (auto _ : state) {
    std::string report;
    stack.AppendTextForm(report);
    benchmark::DoNotOptimize(report);
  }
  state.SetItemsProcessed(std::int64_t{count} * static_cast<std::int64_t>(state.iterations()));
}

// Setting the report into a memo, which turns every line feed into a pair.
void BM_SetReport(benchmark::State& state) {
  const MazeKind kind = KindArgument(state);
  const std::int32_t size = SizeArgument(state);
  MarkGrid marks = EmptyMarks(size);
  const std::string report = FindPath(MazeGridOf(kind, size), marks, size, size).value_or("");
  for (auto _ : state) {
    MemoText box;
    box.SetText(report);
    benchmark::DoNotOptimize(box);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(report.size()) *
                          static_cast<std::int64_t>(state.iterations()));
}

SolveRequest RequestFor(benchmark::State& state) {
  const MazeKind kind = KindArgument(state);
  const std::string size = std::to_string(SizeArgument(state));
  return {.fileName = MazeFile(kind, SizeArgument(state)), .rowsText = size, .colsText = size};
}

void BM_WriteJson(benchmark::State& state) {
  const SolveOutcome outcome = Solve(RequestFor(state));
  DiscardingBuffer discard;
  std::ostream out(&discard);
  for (auto _ : state) WriteJson(outcome, out);
}

// The whole maze command with memos, as maze-solve runs it for JSON.
void BM_RunWithMemos(benchmark::State& state) {
  const SolveRequest request = RequestFor(state);
  for (auto _ : state) benchmark::DoNotOptimize(Solve(request));
}

// The whole maze command with its text written as it goes, as maze-solve runs it for people.
void BM_RunWithPlainText(benchmark::State& state) {
  const SolveRequest request = RequestFor(state);
  DiscardingBuffer discard;
  std::ostream out(&discard);
  for (auto _ : state) {
    PlainOutput plain(out);
    SolveOutcome outcome;
    RunCommand(request, plain.MazeBox(), plain.MarkBox(), plain.ReportBox(), outcome);
    plain.Finish(outcome.error.has_value());
  }
}

}  // namespace

BENCHMARK(BM_StackTextForm)
    ->ArgName("entries")
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetReport)->Apply(EveryKindAndSize);
BENCHMARK(BM_WriteJson)->Apply(EveryKindAndSize);
BENCHMARK(BM_RunWithMemos)->Apply(EveryKindAndSize);
BENCHMARK(BM_RunWithPlainText)->Apply(EveryKindAndSize);
