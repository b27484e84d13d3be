#include "FileReading.h"

#include <cstring>
#include <utility>

namespace {

class StringContent final : public FileContent {
 public:
  char* Resize(std::size_t size, std::size_t) override {
    ReserveInBulk(text, size);
    text.resize(size);
    return text.data();
  }

  std::string text;
};

// Grows into a larger block with what it holds copied over: a file that grows while it is read
// is rare, so the block is made for the size the file had when it was opened.
class BulkContent final : public FileContent {
 public:
  char* Resize(std::size_t size, std::size_t kept) override {
    BulkArray<char> larger(size);
    if (kept > 0) std::memcpy(larger.Data(), text.chars.Data(), kept);
    text.chars = std::move(larger);
    return text.chars.Data();
  }

  BulkText text;
};

}  // namespace

std::string ReadWholeFile(const FileName& file) {
  StringContent content;
  content.text.resize(ReadFileInto(file, content));
  return std::move(content.text);
}

BulkText ReadWholeFileInBulk(const FileName& file) {
  BulkContent content;
  content.text.length = ReadFileInto(file, content);
  return std::move(content.text);
}
