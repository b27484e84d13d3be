#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// A memo's text on the system's clipboard: Unicode text (CF_UNICODETEXT) whose line breaks are
// CR LF pairs, as Windows programs expect them.

// `bytes` (held text) as Windows programs show it and take it: Unicode, each line break a CR LF
// pair.
std::wstring ToWindowsText(std::string_view bytes);

// Puts `bytes` (a memo's held text) on the clipboard in place of what it held, on behalf of
// `owner`. EOutOfMemory when there is no memory for the copy, and the clipboard keeps its text.
void PutOnClipboard(HWND owner, std::string_view bytes);

// Puts `windowsText` (already as Windows programs take it) on the clipboard as it stands.
void PutOnClipboard(HWND owner, std::wstring_view windowsText);

// The clipboard's text as a memo holds it: in the code page, each line break a CR LF pair;
// empty when it holds no text. EOutOfMemory when there is no memory to take it.
std::string TextFromClipboard(HWND owner);

// Whether the clipboard holds text to paste.
bool ClipboardHoldsText();
