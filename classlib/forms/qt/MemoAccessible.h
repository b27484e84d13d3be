#pragma once

#include <QAccessibleWidget>
#include <cstddef>

#include "classlib/core/MemoEditor.h"

class MemoWidget;

// A memo as screen readers see it: an editable text of many lines whose characters are the
// held text's, one for each byte through the code page, its line breaks as they are held.
class MemoAccessible final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
 public:
  explicit MemoAccessible(MemoWidget& memo);

  // The factory Qt asks for an object's interface: this one for a memo's widget.
  static QAccessibleInterface* Create(const QString& className, QObject* object);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text type) const override;

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                           int* startOffset, int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                          int* startOffset, int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  MemoWidget& Memo() const;
};

// Tell screen readers, when one listens, what changed in a memo.
void NotifyScreenReaders(MemoWidget& memo, const SplicedText& edit);
void NotifyScreenReadersOfNewText(MemoWidget& memo, std::size_t oldLength);
void NotifyScreenReadersOfSelection(MemoWidget& memo);
