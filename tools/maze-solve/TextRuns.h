#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// Copies `text` into `out` a run of plain characters at a time, which is almost all of any
// box's text; `special` appends what each other character stands for, with what follows it,
// and gives how many characters it took.
template <typename IsPlain, typename Special>
void AppendInRuns(std::string& out, std::string_view text, IsPlain isPlain, Special special) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto found =
        std::find_if_not(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), isPlain);
    const auto specialPos = static_cast<std::size_t>(found - text.begin());
    out.append(text.substr(pos, specialPos - pos));
    if (specialPos == text.size()) break;
    pos = specialPos + special(text.substr(specialPos));
  }
}
