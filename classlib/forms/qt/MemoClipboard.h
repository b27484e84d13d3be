#pragma once

#include <QMimeData>
#include <QPointer>
#include <string>
#include <string_view>

class MemoWidget;

// Text a memo puts on the clipboard or into a drag: its bytes as the memo holds them, turned
// into the desktop's text only when another program asks for it. Pasted back into a memo, the
// bytes are taken as they are.
class MemoClipboardData final : public QMimeData {
 public:
  // Copies the bytes; EOutOfMemory when there is no memory to copy them, or to hand them on
  // later as the desktop's text.
  explicit MemoClipboardData(std::string_view bytes);

  const std::string& Bytes() const noexcept { return bytes_; }

  QStringList formats() const override;

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  std::string bytes_;
};

// What a memo offers as the desktop's selection, which a middle click pastes elsewhere: its
// selection as it stands when another program asks for it, not a copy made at every move.
class MemoSelectionData final : public QMimeData {
 public:
  explicit MemoSelectionData(MemoWidget& memo) : memo_(&memo) {}

  QStringList formats() const override;

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  QPointer<MemoWidget> memo_;
};

// A memo's bytes as the desktop's text: each line break one "\n".
QString ToDesktopText(std::string_view bytes);

// Text from the desktop as a memo holds it: in the code page, each line break a CR LF pair.
std::string FromDesktopText(const QString& text);

// The text a paste or a drop brings, in the memo's bytes; empty when it brings none.
std::string PastedBytes(const QMimeData& data);
