/*
 * Converts between the library's single-byte code-page strings and Qt's UTF-16 strings, one
 * character for each byte. Text going to Qt maps every byte, and text coming back becomes '?'
 * wherever the code page has no character.
 */
#include "classlib/forms/qt/QtText.h"

#include "classlib/core/CodePage.h"

namespace {

std::string InCodePage(const QString& text) {
  std::string converted;
  converted.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isSurrogate()) {
      // A character beyond the first 65536 takes two code units but is one character.
      if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
      converted += '?';
    } else {
      converted += static_cast<char>(UnicodeToCp1252(c.unicode()).value_or('?'));
    }
  }
  return converted;
}

}  // namespace

QString ToQString(std::string_view text) {
  QString converted(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* out = converted.data();
  for (const char c : text) *out++ = QChar(Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return converted;
}

QString ToWindowTitle(std::string_view text) {
  // Qt shows "[*][*]" as a literal "[*]", so each "[*]" in the caption is doubled.
  return ToQString(text).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

std::string FromQString(const QString& text) { return InCodePage(text); }
