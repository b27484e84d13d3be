#pragma once

#include <string_view>

#include "ExpectedRun.h"

// Holds a path report (with plain line feeds, as the search gives it) to its form and to the
// maze: "top=T", then T + 1 entries "i:row,col,dir" each followed by an empty line, then one
// more line end. The entries are distinct cells inside the grid, the first the start cell
// (1, 1), every other one open and one step from the one before in the direction that one's
// `dir` names (less one), `dir` from 1 to 8; the last entry's step leads to the last cell,
// from which the exit is one step down and right. Stops at the first property that fails.
void CheckReport(std::string_view report, const Cells& maze);
