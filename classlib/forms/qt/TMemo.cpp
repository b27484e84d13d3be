#include "classlib/forms/TMemo.h"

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
#include "classlib/forms/MemoryProbe.h"
#include "classlib/forms/TApplication.h"
#include "classlib/forms/qt/QtText.h"
#include "classlib/forms/qt/Widgets.h"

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

}  // namespace

TMemo::TMemo(TForm& owner, const ControlDesign& design)
    : text_(std::string(design.text) + "\r\n"),
      widget_(std::make_unique<MemoWidget>(owner, text_)) {
  owner.Window().Place(*widget_, design);
  widget_->ShowText();
}

TMemo::~TMemo() = default;

void TMemo::SetText(std::string text) {
  if (text == text_.View()) return;
  MemoWidget::RefuseWithoutRoomFor(text.size());
  text_.Replace(std::move(text));
}

void TMemo::SetMaxLength(std::size_t maxLength) {
  text_.SetCapacity(maxLength == 0 ? kMemoCapacity : maxLength);
}

MemoWidget::MemoWidget(TForm& owner, MemoText& text) : owner_(owner), text_(text) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

  text_.SetOnChange([this] {
    if (!taking_) ShowTextLater();
  });
  QTextDocument* const shownDocument = document();
  QObject::connect(shownDocument, &QTextDocument::contentsChange,
                   [this](int position, int removed, int added) {
                     // An edit of a text that is about to be shown afresh is replaced anyway.
                     if (showing_ || showPending_) return;
                     owner_.Application().HandleEvent([&] { TakeEdit(position, removed, added); });
                   });
  QObject::connect(shownDocument, &QTextDocument::contentsChanged, [this] {
    if (correction_ && !showing_) Correct();
  });
}

// The shown text has a unit a byte at most, and a soft end for each paragraph's worth.
void MemoWidget::RefuseWithoutRoomFor(std::size_t bytes) {
  RefuseWithoutMemory(DocumentMemory(bytes + bytes / kParagraphUnits + 1));
}

void MemoWidget::ShowTextLater() {
  if (showPending_) return;
  showPending_ = true;
  // Queued on the widget, so the call is dropped if the memo is gone before it runs.
  QMetaObject::invokeMethod(
      this,
      [this] {
        showPending_ = false;
        owner_.Application().HandleEvent([this] { ShowText(); });
      },
      Qt::QueuedConnection);
}

void MemoWidget::ShowText() {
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
void MemoWidget::Show(ShownText& layout) {
  const QScopedValueRollback guard(showing_, true);
  QTextDocument& shownDocument = *document();
  // Cleared rather than deleted, so that the old text's buffer goes instead of being copied,
  // and quietly: what the widget is told of is the new text in one change.
  {
    const QSignalBlocker quiet(&shownDocument);
    shownDocument.clear();
  }
  shownDocument.setUndoRedoEnabled(false);
  QTextCursor cursor(&shownDocument);
  cursor.beginEditBlock();
  const std::size_t room = PieceUnits(layout);
  QString piece(static_cast<qsizetype>(room), Qt::Uninitialized);
  for (ShownText::WritePlace place; place.paragraph < layout.ParagraphCount();) {
    const std::size_t units =
        layout.WriteSome(text_.View(), place, reinterpret_cast<char16_t*>(piece.data()), room);
    cursor.insertText(QString::fromRawData(piece.constData(), static_cast<qsizetype>(units)));
  }
  cursor.endEditBlock();
  shownDocument.setUndoRedoEnabled(true);
  shownDocument.setModified(false);
  moveCursor(QTextCursor::Start);
  shown_ = std::move(layout);
}

void MemoWidget::TakeEdit(int position, int removed, int added) {
  const auto from = static_cast<std::size_t>(position);
  auto taken = static_cast<std::size_t>(removed);
  auto put = static_cast<std::size_t>(added);
  // An edit that reaches the end counts the end of the last paragraph, which the layout does not.
  if (from + taken > shown_.Length()) {
    const std::size_t beyond = from + taken - shown_.Length();
    taken -= beyond;
    put -= std::min(put, beyond);
  }
  const auto documentLength = static_cast<std::size_t>(document()->characterCount() - 1);
  if (shown_.Length() - taken + put != documentLength) return TakeWholeWidgetText();

  QTextCursor cursor(document());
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
void MemoWidget::Correct() {
  const Correction correction = *std::exchange(correction_, std::nullopt);
  const QScopedValueRollback guard(showing_, true);
  QTextCursor cursor(document());
  cursor.joinPreviousEditBlock();
  cursor.setPosition(correction.position);
  cursor.setPosition(correction.position + correction.typedLength, QTextCursor::KeepAnchor);
  cursor.insertText(correction.shown);
  cursor.endEditBlock();
}

// Should the widget ever report an edit that does not add up, its whole text is taken, every
// paragraph break as a line break, and shown again laid out afresh.
void MemoWidget::TakeWholeWidgetText() {
  const int cursorPosition = textCursor().position();
  {
    const QScopedValueRollback guard(taking_, true);
    text_.Replace(FromDisplayedText(document()->toRawText()));
  }
  ShowText();
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::min(cursorPosition, document()->characterCount() - 1));
  setTextCursor(cursor);
}

// A soft end stands for no character: Backspace after one, or Delete before one, takes the
// character beyond it too, as it would were the line not cut there.
bool MemoWidget::TakeSoftEndAlong(const QKeyEvent& event) {
  if (event.modifiers() != Qt::NoModifier) return false;
  QTextCursor cursor = textCursor();
  if (cursor.hasSelection()) return false;
  const int paragraph = cursor.block().blockNumber();
  const int position = cursor.position();
  if (event.key() == Qt::Key_Backspace && cursor.atBlockStart() && paragraph > 0 &&
      shown_.EndsSoftly(static_cast<std::size_t>(paragraph - 1)) && position >= 2) {
    cursor.setPosition(position - 2, QTextCursor::KeepAnchor);
  } else if (event.key() == Qt::Key_Delete && cursor.atBlockEnd() &&
             shown_.EndsSoftly(static_cast<std::size_t>(paragraph)) &&
             position + 2 < document()->characterCount()) {
    cursor.setPosition(position + 2, QTextCursor::KeepAnchor);
  } else {
    return false;
  }
  cursor.removeSelectedText();
  return true;
}

void MemoWidget::keyPressEvent(QKeyEvent* event) {
  if (TakeSoftEndAlong(*event)) return;
  QPlainTextEdit::keyPressEvent(event);
}
