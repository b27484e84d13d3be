#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// How much memory the system can give this process now. POSIX only.
//
// A system that promises memory before it has it (Linux, as it is mostly set up) grants a block
// of any size that it might one day find room for, and ends the program without a word when it
// is filled and the room is not there. A block is therefore asked for only when the system has
// that much to give now: memory free or that it can free (MemAvailable), swap free, and no more
// than the limits of the control groups the process is in allow.

// The bytes the system can give now; none when it does not say.
std::optional<std::size_t> MemoryToBeHad();

// The memory /proc/meminfo says can be had: MemAvailable and SwapFree, in bytes; none when
// the text names no MemAvailable.
std::optional<std::size_t> MemoryInMeminfo(std::string_view meminfo);

// What a control group's limit leaves, in bytes, from the texts of its limit ("max" for none)
// and of its use; none when there is no limit.
std::optional<std::size_t> MemoryLeftUnderLimit(std::string_view limit, std::string_view usage);
