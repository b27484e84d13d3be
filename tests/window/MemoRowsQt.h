#pragma once

#include <string>

class MemoWidget;

// What a memo's widget draws, row after row from its first, in UTF-8: the rows a line wraps
// into run on, and each line break is one "\n".
std::string ShownRows(const MemoWidget& memo);
