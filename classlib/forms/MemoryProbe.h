#pragma once

#include <cstddef>

// Makes sure that `bytes` of memory are there before a control is changed, with EOutOfMemory
// when they are not: a window system's control cannot be trusted to come through a failed
// allocation in one piece.
void RefuseWithoutMemory(std::size_t bytes);
