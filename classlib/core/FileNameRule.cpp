#include "FileNameRule.h"

#include <string>

#include "Exceptions.h"

bool NamesNoFile(std::string_view fileName) noexcept {
  return fileName.empty() ||
         fileName.find_first_of(std::string_view("\0?", 2)) != std::string_view::npos;
}

void RaiseCannotOpen(std::string_view fileName) {
  throw EFOpenError("Cannot open file " + std::string(fileName));
}
