/*
 * Reads a whole file into bulk memory for ItemReader, keeps only the text before its first NUL,
 * and rejoins its lines with CR LF only when that text holds a double quote.
 */
#include "CommaTextFile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "Exceptions.h"
#include "TStringList.h"

namespace {

// The text's lines joined again with CR LF, in bulk memory like the text read.
BulkText JoinedLines(std::string_view text) {
  TStringList lines;
  lines.SetText(std::string(text));
  const std::string joined = lines.Text();
  BulkText bulk{BulkArray<char>(joined.size()), joined.size()};
  std::memcpy(bulk.chars.Data(), joined.data(), joined.size());
  return bulk;
}

}  // namespace

CommaTextFile::CommaTextFile(const FileName& file) {
  ReportingOutOfMemory([&] {
    text_ = ReadWholeFileInBulk(file);
    const std::string_view text(text_.chars.Data(), text_.length);
    // With no NUL, find gives npos, so min keeps the whole length; for "a,b\0c" the length becomes
    // 3.
    text_.length = std::min(text.find('\0'), text.size());
    if (text.substr(0, text_.length).find('"') != std::string_view::npos) {
      // The view still points into the old buffer, but JoinedLines copies it out before the
      // assignment frees that buffer.
      text_ = JoinedLines(text.substr(0, text_.length));
    }
  });
}
