#pragma once

#include <string_view>

// What every platform's file opening shares: which names name no file, and the error a name
// that cannot be opened gives.

// An empty name, one cut short by a NUL, or one holding "?", which is what the code page puts
// for a character it lacks: such a name may not be the one that was typed, and opening it
// could open another file.
bool NamesNoFile(std::string_view fileName) noexcept;

// Raises EFOpenError "Cannot open file <name>".
[[noreturn]] void RaiseCannotOpen(std::string_view fileName);
