#pragma once

#include <QString>
#include <string>
#include <string_view>

// The library's 8-bit code-page text where it meets Qt's Unicode strings.

QString ToQString(std::string_view text);

// A window title that shows as it stands: Qt would otherwise take "[*]" for the mark of a
// modified document and leave it out.
QString ToWindowTitle(std::string_view text);

// A character the code page cannot hold becomes "?".
std::string FromQString(const QString& text);

