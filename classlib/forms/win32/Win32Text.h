#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The library's 8-bit code-page text where it meets the system's Unicode windows: the same
// text whatever code page the system itself is set to.

std::wstring ToWide(std::string_view text);
// A character the code page cannot hold becomes "?".
std::string FromWide(std::wstring_view text);

// False when the window could not take the text (no memory for it).
bool SetText(HWND window, std::string_view text);

std::wstring WideTextOf(HWND window);
std::string TextOf(HWND window);
