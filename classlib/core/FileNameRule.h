#pragma once

#include <string>

#include "FileName.h"

// What every platform's file opening shares: which names name no file, and the error a name
// that cannot be opened gives.

// An empty name or one cut short by a NUL; and a typed name holding "?", which is what the
// code page puts for a character it lacks: such a name may not be the one that was typed, and
// opening it could open another file.
bool NamesNoFile(const FileName& file) noexcept;

// Why NamesNoFile holds for the name, as a cause for RaiseCannotOpen.
std::string WhyNamesNoFile(const FileName& file);

// Raises EFOpenError "Cannot open file <the name as shown>", with `cause` (code-page text)
// saying why.
[[noreturn]] void RaiseCannotOpen(const FileName& file, std::string cause);

// A system's reason (in UTF-8, as SystemMessage gives it) as a cause, in the code page.
std::string SystemCause(unsigned long error);
