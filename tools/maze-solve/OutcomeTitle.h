#pragma once

#include <string>

#include "maze/MazeCommand.h"

// What the search came to, in words, as the picture's title and the replay page's end give it:
// "A way out through N cells" (the trail's cells and the last cell), or "No way out: the
// search entered N cells" (every cell it marked, the start cell too).
std::string OutcomeTitle(const SearchedMaze& searched);
