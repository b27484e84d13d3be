#pragma once

#include <string>
#include <string_view>

#include "maze/MazeCommand.h"

// One self-contained web page that replays a search step by step: the maze, each step of the
// search from `steps` (see SearchRecording), the trail stack as it grows and shrinks, and at
// the end the outcome as the picture's title gives it. Style, script and data are all inline,
// and the page's content security policy forbids fetching anything. `mazeName` (in the code
// page) names the maze on the page, shown as text.
std::string ReplayPage(const SearchedMaze& searched, std::string_view steps,
                       std::string_view mazeName);
