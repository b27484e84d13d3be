#include "QtText.h"

#include "classlib/core/CodePage.h"

namespace {

constexpr char16_t kParagraphSeparator = u'\u2029';
constexpr char16_t kLineSeparator = u'\u2028';

// A text widget keeps each paragraph as a block of its own, and a report of a million lines
// makes a million blocks, slow to build. Lines are therefore gathered into paragraphs of about
// this many characters, joined by line separators, which show as line breaks all the same.
constexpr qsizetype kParagraphLength = 4096;

bool IsBreak(char16_t unit) {
  return unit == u'\n' || unit == kParagraphSeparator || unit == kLineSeparator;
}

std::string InCodePage(const QString& text, bool breaksAsPairs) {
  std::string converted;
  converted.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (breaksAsPairs && IsBreak(c.unicode())) {
      converted += "\r\n";
    } else if (c.isSurrogate()) {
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
  return ToQString(text).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

std::string FromQString(const QString& text) { return InCodePage(text, false); }

QString ToDisplayedText(std::string_view text) {
  QString shown;
  shown.reserve(static_cast<qsizetype>(text.size()));
  qsizetype paragraphStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (shown.size() - paragraphStart < kParagraphLength) {
        shown += QChar(kLineSeparator);
      } else {
        shown += QChar(u'\n');
        paragraphStart = shown.size();
      }
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      shown += QChar(Cp1252ToUnicode(static_cast<unsigned char>(c)));
    }
  }
  return shown;
}

std::string FromDisplayedText(const QString& text) { return InCodePage(text, true); }
