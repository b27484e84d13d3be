/*
 * Decides which names open nothing, and builds the EFOpenError that a failed open raises, with its
 * cause in code-page text.
 */
#include "FileNameRule.h"

#include <string>

#include "CodePage.h"
#include "Exceptions.h"
#include "SystemMessage.h"

bool NamesNoFile(const FileName& file) noexcept {
  // The explicit lengths keep the NUL in each set; only a typed name also refuses '?'.
  const std::string_view refused =
      file.IsTyped() ? std::string_view("\0?", 2) : std::string_view("\0", 1);
  return file.Name().empty() || file.Name().find_first_of(refused) != std::string::npos;
}

std::string WhyNamesNoFile(const FileName& file) {
  if (file.Name().empty()) return "no file name was given";
  if (file.Name().find('\0') != std::string::npos) return "the name holds a NUL character";
  // When NamesNoFile held, a name that gets this far is typed and holds '?'.
  return "the name holds a character that the code page lacks";
}

void RaiseCannotOpen(const FileName& file, std::string cause) {
  throw EFOpenError("Cannot open file " + file.Shown(), std::move(cause));
}

std::string SystemCause(unsigned long error) { return OutsideTextToCp1252(SystemMessage(error)); }
