// maze-gen: writes mazes of any size for trying and measuring the solver.

#include <cstdio>
#include <iostream>
#include <new>
#include <variant>

#include "GenArguments.h"
#include "MazeOutput.h"
#include "PerfectMaze.h"
#include "RandomWalls.h"
#include "ToolArguments.h"
#include "classlib/core/StandardStreams.h"

namespace {

void Generate(const GenRequest& request, MazeOutput& out) {
  SplitMix64 random(request.seed);
  if (request.kind == GenRequest::Kind::Perfect) {
    out.WriteLayout(CarvePerfectMaze(request.rows, request.cols, random));
  } else {
    WriteRandomWalls(request.rows, request.cols, request.wallChance, random, out);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  UseBinaryStandardStreams();
  const ToolArguments arguments(argc, argv);
  const auto parsed = ParseGenArguments(arguments.View());
  if (const auto* usage = std::get_if<UsageError>(&parsed)) {
    return ReportUsage("maze-gen", kGenUsage, *usage);
  }
  const auto& request = std::get<GenRequest>(parsed);

  MazeOutput out(stdout);
  try {
    Generate(request, out);
  } catch (const std::bad_alloc&) {
    std::cerr << "maze-gen: not enough memory for a maze of " << request.rows << " x "
              << request.cols << " cells\n";
    return kToolFailed;
  }
  if (!out.Finish()) {
    std::cerr << "maze-gen: cannot write the maze\n";
    return kToolFailed;
  }
  return kToolDone;
}
