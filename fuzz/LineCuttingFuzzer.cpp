// Cuts arbitrary file content into lines as the viewer does and checks the lines and the
// text it shows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ReferenceText.h"
#include "Require.h"
#include "classlib/core/TStringList.h"

namespace {

std::vector<std::string> LinesOf(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.emplace_back(list.Strings(i));
  return lines;
}

bool HasBreakOrNul(const std::string& line) {
  // The length argument of 3 keeps the NUL, which a plain literal would end the string at.
  return line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  TStringList list;
  list.SetText(content);
  const std::vector<std::string> lines = LinesOf(list);
  // Matching the reference also means that a NUL ends the content and that a break at the very end
  // adds no empty line.
  Require(lines == ReferenceLines(content), "the lines are those the rule gives");
  for (const std::string& line : lines) {
    Require(!HasBreakOrNul(line), "no line holds a CR, an LF or a NUL");
  }

  const std::string shown = list.Text();
  // Lone CR and lone LF breaks come back as CR LF, and the last line gets one too.
  Require(shown == ReferenceJoined(lines), "the shown text is every line followed by CR LF");

  TStringList again;
  // No line holds a break, so each CR LF in the shown text ends exactly one line; cutting and
  // joining again must give the same lines and the same text.
  again.SetText(shown);
  Require(LinesOf(again) == lines, "the shown text cuts back into the same lines");
  Require(again.Text() == shown, "and joins back into the same text");
  return 0;
}
