#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The files the benchmarks read, written on first use into the benchmarks' data folder
// (MAZE_BENCH_DATA_DIR) and the same for every run.

// The mazes: no walls at all, a wall in 30 % of the cells, and a perfect maze, the hardest for
// the search and its trail.
enum class MazeKind { Open, RandomWalls, Perfect };

std::string_view KindName(MazeKind kind);

// A maze file of the kind with size x size cells, written by maze-gen's code.
const std::string& MazeFile(MazeKind kind, std::int32_t size);

// A text file of about `bytes` bytes made of `line` repeated.
const std::string& TextFile(const std::string& name, const std::string& line, std::size_t bytes);

// About 50 MB in lines of a few words.
const std::string& LargeTextFile();

// 10 MB in one line without a blank, the hardest line for a text box to wrap.
const std::string& OneLineFile();

// A maze of `cells` open cells, one line of blank-separated zeros.
const std::string& OpenMazeFile(std::int64_t cells);
