#include "classlib/forms/qt/MemoClipboard.h"

#include "classlib/core/CodePage.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/MemoText.h"
#include "classlib/core/TextSteps.h"
#include "classlib/forms/MemoryProbe.h"
#include "classlib/forms/qt/Widgets.h"

namespace {

const QString kPlainText = QStringLiteral("text/plain");

// What handing `bytes` on takes: the desktop's text of two bytes a character, and its UTF-8
// form on the way to another program.
std::size_t HandingOnMemory(std::size_t bytes) { return 5 * bytes + (std::size_t{1} << 20); }

// The text for a request of `mimeType`, or nothing: a program asking is never failed by a
// lack of memory, it gets no text.
QVariant TextFor(const QString& mimeType, std::string_view bytes) {
  if (!mimeType.startsWith(kPlainText)) return {};
  try {
    RefuseWithoutMemory(HandingOnMemory(bytes.size()));
    return ToDesktopText(bytes);
  } catch (...) {
    return {};
  }
}

bool IsDesktopBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; }

}  // namespace

MemoClipboardData::MemoClipboardData(std::string_view bytes) {
  RefuseWithoutMemory(HandingOnMemory(bytes.size()));
  bytes_ = ReportingOutOfMemory([&] { return std::string(bytes); });
}

QStringList MemoClipboardData::formats() const { return {kPlainText}; }

QVariant MemoClipboardData::retrieveData(const QString& mimeType, QMetaType /*type*/) const {
  return TextFor(mimeType, bytes_);
}

QStringList MemoSelectionData::formats() const {
  return memo_ && !memo_->View().Selected().Empty() ? QStringList{kPlainText} : QStringList{};
}

QVariant MemoSelectionData::retrieveData(const QString& mimeType, QMetaType /*type*/) const {
  if (!memo_) return {};
  return TextFor(mimeType, memo_->View().SelectedText());
}

QString ToDesktopText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t breakLength = BreakLengthAt(bytes, pos);
    if (breakLength > 0) {
      text += QLatin1Char('\n');
      pos += breakLength;
    } else {
      text += QChar(Cp1252ToUnicode(static_cast<unsigned char>(bytes[pos])));
      ++pos;
    }
  }
  return text;
}

std::string FromDesktopText(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (IsDesktopBreak(c)) {
      bytes += "\r\n";
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      bytes += '?';  // one character beyond the first 65536, in two units
      ++i;
    } else {
      bytes += static_cast<char>(UnicodeToCp1252(c).value_or('?'));
    }
  }
  return bytes;
}

std::string PastedBytes(const QMimeData& data) {
  if (const auto* ours = dynamic_cast<const MemoClipboardData*>(&data)) {
    return WithPairedLineBreaks(ours->Bytes());
  }
  if (!data.hasText()) return {};
  return FromDesktopText(data.text());
}
