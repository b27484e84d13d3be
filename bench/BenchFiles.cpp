/*
 * Writes the benchmarks' input files on first use and keeps their paths in function-local static
 * maps. A later call with the same kind and size, or the same name, returns the stored path and
 * does not write the file again. Mazes come from a random source seeded with 1, so each file has
 * the same content in every run.
 */
#include "BenchFiles.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

#include "MazeOutput.h"
#include "PerfectMaze.h"
#include "RandomWalls.h"

namespace {

// The fixed seed makes each maze the same in every run. Open mazes are random walls with density
// 0.0, and RandomWalls uses 0.3.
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

std::string DataFile(const std::string& name) {
  return std::string(MAZE_BENCH_DATA_DIR) + "/" + name;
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
  // Reached only by a value cast into MazeKind that is none of the three kinds.
  return "";
}

const std::string& MazeFile(MazeKind kind, std::int32_t size) {
  static std::map<std::pair<MazeKind, std::int32_t>, std::string> written;
  // try_emplace inserts an empty path only the first time for this key, and that is the only case
  // in which the file is written.
  auto [entry, isNew] = written.try_emplace({kind, size});
  if (isNew) {
    // For example, Perfect at size 1000 gives "perfect-1000.txt" in the data folder.
    entry->second = DataFile(std::string(KindName(kind)) + "-" + std::to_string(size) + ".txt");
    WriteMaze(kind, size, entry->second);
  }
  return entry->second;
}

const std::string& TextFile(const std::string& name, const std::string& line, std::size_t bytes) {
  static std::map<std::string, std::string> written;
  auto [place, isNew] = written.try_emplace(name, DataFile(name));
  if (isNew) {
    std::ofstream out(place->second, std::ios::binary);
    // Only whole lines are written, so the size is rounded up to a multiple of the line length.
    for (std::size_t size = 0; size < bytes; size += line.size()) out << line;
    if (!out) throw std::runtime_error("cannot write " + place->second);
  }
  return place->second;
}

const std::string& LargeTextFile() {
  // 50u << 20 is 52428800 bytes. The line is 58 bytes, so 903945 lines are written, 52428810 bytes
  // in all.
  return TextFile("text-50mb.txt", "the search steps in eight directions from the start cell\r\n",
                  50u << 20);
}

const std::string& OneLineFile() { return TextFile("line-10mb.txt", "0123456789", 10u << 20); }

const std::string& OpenMazeFile(std::int64_t cells) {
  // Each cell is "0 ", which is two bytes, so cells*2 bytes gives exactly `cells` items. For
  // example, 3 cells give "0 0 0 ".
  return TextFile("open-" + std::to_string(cells) + ".txt", "0 ",
                  static_cast<std::size_t>(cells) * 2);
}
