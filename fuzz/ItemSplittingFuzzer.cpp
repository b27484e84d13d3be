// Splits arbitrary text into items and holds the result to the rule as written, then checks
// that quoting the items brings every one of them back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ReferenceText.h"
#include "Require.h"
#include "classlib/core/TStringList.h"

namespace {

std::vector<std::string> ItemsOf(std::string text) {
  TStringList list;
  list.SetCommaText(std::move(text));
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.emplace_back(list.Strings(i));
  return items;
}

// Every item in quotes, its own quotes doubled, the items separated by commas.
std::string Requoted(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += ',';
    text += '"';
    for (const char c : item) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text;
}

std::size_t TotalLength(const std::vector<std::string>& items) {
  std::size_t length = 0;
  for (const std::string& item : items) length += item.size();
  return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> items = ItemsOf(text);
  Require(items == ReferenceItems(text), "the items are those the rule gives");
  Require(TotalLength(items) <= text.size(), "the items together are no longer than the text");
  Require(ItemsOf(Requoted(items)) == items, "quoted again, the items split back the same");
  return 0;
}
