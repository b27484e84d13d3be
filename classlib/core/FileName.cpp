/*
 * Marks command-line names as given, and shows given names as code-page text.
 */
#include "FileName.h"

#include "CodePage.h"

FileName FileName::FromCommandLine(std::string_view given) {
  FileName file(given);
  file.typed_ = false;
  return file;
}

std::string FileName::Shown() const {
  if (typed_) return name_;
  return OutsideTextToCp1252(name_);
}
