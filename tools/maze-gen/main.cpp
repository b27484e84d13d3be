// maze-gen: writes mazes of any size for trying and measuring the solver.

#include <new>
#include <ostream>
#include <string>
#include <variant>

#include "GenArguments.h"
#include "MazeOutput.h"
#include "OutputSink.h"
#include "PerfectMaze.h"
#include "RandomWalls.h"
#include "ToolArguments.h"
#include "classlib/core/StandardStreams.h"

namespace {

// Both kinds draw from one generator seeded from the request, so the same seed always reproduces
// the same maze.
void Generate(const GenRequest& request, MazeOutput& out) {
  SplitMix64 random(request.seed);
  if (request.kind == GenRequest::Kind::Perfect) {
    // The whole perfect maze is carved in memory before any of it is written; its allocation is
    // where bad_alloc can come from.
    out.WriteLayout(CarvePerfectMaze(request.rows, request.cols, random));
  } else {
    // Random walls are streamed a row at a time and stop at the first failed write.
    WriteRandomWalls(request.rows, request.cols, request.wallChance, random, out);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  UseBinaryStandardStreams();
  ReserveStandardStreams();
  OutputSink standardOutput;
  const ToolArguments arguments(argc, argv);
  const auto parsed = ParseGenArguments(arguments.View());
  // Any answer other than a request ends the run here, with the status AnswerCommandLine gives.
  if (const auto* answer = std::get_if<CommandLineAnswer>(&parsed)) {
    return AnswerCommandLine(kGenTool, *answer, standardOutput);
  }
  const auto& request = std::get<GenRequest>(parsed);

  // The stream writes into standardOutput, whose own Finish and FailureLine report a failure below
  // the stream.
  std::ostream stream(&standardOutput);
  MazeOutput out(stream);
  try {
    Generate(request, out);
  } catch (const std::bad_alloc&) {
    ReportProblem(kGenTool.name, "not enough memory for a maze of " + std::to_string(request.rows) +
                                     " x " + std::to_string(request.cols) + " cells");
    return kToolFailed;
  }
  // The stream is flushed before the sink; when the stream's flush fails, the sink's Finish is not
  // called at all.
  if (!out.Finish() || !standardOutput.Finish()) {
    ReportProblem(kGenTool.name, standardOutput.FailureLine());
    return kToolFailed;
  }
  return kToolDone;
}
