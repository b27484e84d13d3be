#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "BenchFiles.h"
#include "classlib/core/TStringList.h"
#include "maze/Grid.h"

// The file's items and its maze grid, as the maze command reads them.
TStringList MazeItems(MazeKind kind, std::int32_t size);
MazeGrid MazeGridOf(MazeKind kind, std::int32_t size);

// A mark grid of size x size cells, all 0.
MarkGrid EmptyMarks(std::int32_t size);

// The kind and size a benchmark of kinds x sizes runs on, with the kind shown in its label.
MazeKind KindArgument(benchmark::State& state);
std::int32_t SizeArgument(const benchmark::State& state);

// Every kind, each at 500, 1000 and 2000 cells a side.
void EveryKindAndSize(benchmark::internal::Benchmark* bench);
