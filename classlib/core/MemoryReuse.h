#pragma once

// Asks the allocator to keep the blocks a program frees for its own later allocations instead
// of handing them back to the system: a big maze's item list is freed just before the mark
// grid, the trail and the report are made, and memory taken from the system again costs a
// page fault for every page.
void KeepFreedMemoryForReuse() noexcept;
