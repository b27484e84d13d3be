#include "FileNameRule.h"

#include <string>

#include "Exceptions.h"

bool NamesNoFile(const FileName& file) noexcept {
  const std::string_view refused =
      file.IsTyped() ? std::string_view("\0?", 2) : std::string_view("\0", 1);
  return file.Name().empty() || file.Name().find_first_of(refused) != std::string::npos;
}

void RaiseCannotOpen(const FileName& file) {
  throw EFOpenError("Cannot open file " + file.Shown());
}
