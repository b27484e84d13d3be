#pragma once

#include <string>
#include <string_view>

// Appends `text`, in the code page, as a JSON string in UTF-8: quoted, with the quote, the
// backslash and every control character escaped.
void AppendJsonString(std::string& json, std::string_view text);
