#include "TMemo.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <new>
#include <utility>

#include "classlib/core/Exceptions.h"
#include "classlib/forms/QtText.h"
#include "classlib/forms/TApplication.h"

namespace {

std::u16string_view Units(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString ToQString(std::u16string_view units) {
  return QString(reinterpret_cast<const QChar*>(units.data()),
                 static_cast<qsizetype>(units.size()));
}

// What the widget's document takes to keep a text of `units` units, measured: its copy of the
// text in a buffer grown as it was filled, and its paragraphs' records.
std::size_t DocumentMemory(std::size_t units) { return units / 2 * 7 + (std::size_t{1} << 20); }

// The units of the shown text handed to the widget at a time: enough for any paragraph.
std::size_t PieceUnits(const ShownText& layout) {
  return std::max<std::size_t>(std::size_t{1} << 16, layout.LongestParagraph() + 1);
}

// Makes sure that `bytes` of memory are there before anything is changed: the widget cannot be
// trusted to come through a failed allocation in one piece.
void RefuseWithoutMemory(std::size_t bytes) {
  try {
    // Through a volatile pointer, so that the compiler keeps an allocation nothing reads.
    void* volatile probe = ::operator new(bytes);
    ::operator delete(probe);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
}

}  // namespace

TMemo::TMemo(TForm& owner, const ControlDesign& design)
    : owner_(owner), text_(std::string(design.text) + "\r\n") {
  widget_.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  widget_.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  widget_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  widget_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  widget_.setTabChangesFocus(true);
  widget_.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  owner.Place(widget_, design);
  ShowText();

  text_.SetOnChange([this] {
    if (!taking_) ShowTextLater();
  });
  QTextDocument* const document = widget_.document();
  QObject::connect(document, &QTextDocument::contentsChange,
                   [this](int position, int removed, int added) {
                     // An edit of a text that is about to be shown afresh is replaced anyway.
                     if (showing_ || showPending_) return;
                     owner_.Application().HandleEvent([&] { TakeEdit(position, removed, added); });
                   });
  QObject::connect(document, &QTextDocument::contentsChanged, [this] {
    if (correction_ && !showing_) Correct();
  });
  widget_.takeSoftEnd = [this](const QKeyEvent& event) { return TakeSoftEndAlong(event); };
}

void TMemo::SetText(std::string text) {
  if (text == text_.View()) return;
  // The shown text has a unit a byte at most, and a soft end for each paragraph's worth.
  RefuseWithoutMemory(DocumentMemory(text.size() + text.size() / kParagraphUnits + 1));
  text_.Replace(std::move(text));
}

void TMemo::SetMaxLength(std::size_t maxLength) {
  text_.SetCapacity(maxLength == 0 ? kMemoCapacity : maxLength);
}

void TMemo::ShowTextLater() {
  if (showPending_) return;
  showPending_ = true;
  // Queued on the widget, so the call is dropped if the memo is gone before it runs.
  QMetaObject::invokeMethod(
      &widget_,
      [this] {
        showPending_ = false;
        owner_.Application().HandleEvent([this] { ShowText(); });
      },
      Qt::QueuedConnection);
}

void TMemo::ShowText() {
  correction_.reset();
  ShownText layout;
  try {
    layout.Layout(text_.View());
    RefuseWithoutMemory(DocumentMemory(layout.Length()) + 2 * PieceUnits(layout));
  } catch (...) {
    // The widget cannot show the held text: the memo lets it go and shows an empty text, so
    // that what it holds and what it shows agree.
    {
      const QScopedValueRollback taking(taking_, true);
      text_.Replace({});
    }
    layout.Layout({});
    Show(layout);
    throw;
  }
  Show(layout);
}

// Hands the widget the shown text a piece at a time, in one edit that cannot be undone, so
// that no copy of the whole shown text is made beside the widget's own.
void TMemo::Show(ShownText& layout) {
  const QScopedValueRollback guard(showing_, true);
  QTextDocument& document = *widget_.document();
  // Cleared rather than deleted, so that the old text's buffer goes instead of being copied,
  // and quietly: what the widget is told of is the new text in one change.
  {
    const QSignalBlocker quiet(&document);
    document.clear();
  }
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  const std::size_t room = PieceUnits(layout);
  QString piece(static_cast<qsizetype>(room), Qt::Uninitialized);
  for (ShownText::WritePlace place; place.paragraph < layout.ParagraphCount();) {
    const std::size_t units =
        layout.WriteSome(text_.View(), place, reinterpret_cast<char16_t*>(piece.data()), room);
    cursor.insertText(QString::fromRawData(piece.constData(), static_cast<qsizetype>(units)));
  }
  cursor.endEditBlock();
  document.setUndoRedoEnabled(true);
  document.setModified(false);
  widget_.moveCursor(QTextCursor::Start);
  shown_ = std::move(layout);
}

void TMemo::TakeEdit(int position, int removed, int added) {
  const auto from = static_cast<std::size_t>(position);
  auto taken = static_cast<std::size_t>(removed);
  auto put = static_cast<std::size_t>(added);
  // An edit that reaches the end counts the end of the last paragraph, which the layout does not.
  if (from + taken > shown_.Length()) {
    const std::size_t beyond = from + taken - shown_.Length();
    taken -= beyond;
    put -= std::min(put, beyond);
  }
  const auto documentLength = static_cast<std::size_t>(widget_.document()->characterCount() - 1);
  if (shown_.Length() - taken + put != documentLength) return TakeWholeWidgetText();

  QTextCursor cursor(widget_.document());
  cursor.setPosition(position);
  cursor.setPosition(position + static_cast<int>(put), QTextCursor::KeepAnchor);
  const QString typed = cursor.selectedText();
  HeldEdit edit = shown_.TakeEdit(text_.View(), from, taken, Units(typed), text_.Capacity());
  {
    const QScopedValueRollback guard(taking_, true);
    text_.Splice(edit.offset, edit.removed, edit.inserted);
  }
  if (edit.shownInstead) {
    correction_ = Correction{position, static_cast<int>(put), ToQString(*edit.shownInstead)};
  }
}

// Shows what the held text took in place of what was typed, as part of the same edit, so that
// undoing it undoes both.
void TMemo::Correct() {
  const Correction correction = *std::exchange(correction_, std::nullopt);
  const QScopedValueRollback guard(showing_, true);
  QTextCursor cursor(widget_.document());
  cursor.joinPreviousEditBlock();
  cursor.setPosition(correction.position);
  cursor.setPosition(correction.position + correction.typedLength, QTextCursor::KeepAnchor);
  cursor.insertText(correction.shown);
  cursor.endEditBlock();
}

// Should the widget ever report an edit that does not add up, its whole text is taken, every
// paragraph break as a line break, and shown again laid out afresh.
void TMemo::TakeWholeWidgetText() {
  const int cursorPosition = widget_.textCursor().position();
  {
    const QScopedValueRollback guard(taking_, true);
    text_.Replace(FromDisplayedText(widget_.document()->toRawText()));
  }
  ShowText();
  QTextCursor cursor = widget_.textCursor();
  cursor.setPosition(std::min(cursorPosition, widget_.document()->characterCount() - 1));
  widget_.setTextCursor(cursor);
}

// A soft end stands for no character: Backspace after one, or Delete before one, takes the
// character beyond it too, as it would were the line not cut there.
bool TMemo::TakeSoftEndAlong(const QKeyEvent& event) {
  if (event.modifiers() != Qt::NoModifier) return false;
  QTextCursor cursor = widget_.textCursor();
  if (cursor.hasSelection()) return false;
  const int paragraph = cursor.block().blockNumber();
  const int position = cursor.position();
  if (event.key() == Qt::Key_Backspace && cursor.atBlockStart() && paragraph > 0 &&
      shown_.EndsSoftly(static_cast<std::size_t>(paragraph - 1)) && position >= 2) {
    cursor.setPosition(position - 2, QTextCursor::KeepAnchor);
  } else if (event.key() == Qt::Key_Delete && cursor.atBlockEnd() &&
             shown_.EndsSoftly(static_cast<std::size_t>(paragraph)) &&
             position + 2 < widget_.document()->characterCount()) {
    cursor.setPosition(position + 2, QTextCursor::KeepAnchor);
  } else {
    return false;
  }
  cursor.removeSelectedText();
  return true;
}

void TMemo::MemoWidget::keyPressEvent(QKeyEvent* event) {
  if (takeSoftEnd && takeSoftEnd(*event)) return;
  QPlainTextEdit::keyPressEvent(event);
}
