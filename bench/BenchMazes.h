#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "classlib/core/TStringList.h"
#include "maze/Grid.h"

// The mazes the benchmarks run on: no walls at all, a wall in 30 % of the cells, and a perfect
// maze, the hardest for the search and its trail.
enum class MazeKind { Open, RandomWalls, Perfect };

std::string_view KindName(MazeKind kind);

// A maze file of the kind with size x size cells, written by maze-gen's code on first use and
// the same for every run of the benchmarks.
const std::string& MazeFile(MazeKind kind, std::int32_t size);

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
