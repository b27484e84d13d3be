#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "maze/MazeCommand.h"

// One self-contained web page that replays a search step by step: the maze, each step of the
// search from `steps` (see SearchRecording), the trail stack as it grows and shrinks, and at
// the end the outcome as the picture's title gives it. Style, script and data are all inline,
// and the page's content security policy forbids fetching anything.
//
// `mazeName` is the maze file's name as given on the command line, whatever its bytes; none
// for standard input. The page shows it exactly where UTF-8 can, and escapes the rest visibly.
std::string ReplayPage(const SearchedMaze& searched, std::string_view steps,
                       std::optional<std::string_view> mazeName);

// Above this size a browser takes more than a few seconds to open the page.
inline constexpr std::size_t kLargeReplayPageBytes = 50'000'000;

// What maze-solve tells on standard error before it writes a page of `bytes`, when a browser will
// take long over it; none for a page of a usual size.
std::optional<std::string> LargeReplayPageNote(std::size_t bytes);
