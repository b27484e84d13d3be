#pragma once

#include <string>
#include <string_view>

class MemoView;

// The rows a memo's layout gives for its whole text, run together, a "\n" where a line ends and
// nothing where one wraps, in UTF-8: what the memo shows as it scrolls from top to bottom.
std::string RowsOf(const MemoView& view);

// What those rows must be for a held text: its characters, each line break a "\n", in UTF-8.
std::string AsShownRows(std::string_view held);
