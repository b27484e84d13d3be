/*
 * Answers screen readers' questions about a memo's widget from its view: the text, selection,
 * cursor, character boxes and stretches of text by character, word, row, line or whole text, all
 * in byte offsets of the view's text. Every offset a reader passes is clamped into the text first.
 * Answers that build strings are wrapped, so that a failure gives an empty answer with bounds of
 * -1. Edits from a reader go to the widget's ReplaceRange. The free functions at the end tell
 * readers about the widget's edits, new texts and selection changes.
 */
#include "classlib/forms/qt/MemoAccessible.h"

#include <algorithm>

#include "classlib/core/TextSteps.h"
#include "classlib/forms/qt/QtText.h"
#include "classlib/forms/qt/Widgets.h"

namespace {

// A negative offset becomes 0, and one past the end becomes the length: in a 10-byte text, -3
// gives 0 and 25 gives 10.
std::size_t Clamped(int offset, std::string_view text) {
  return std::min(static_cast<std::size_t>(std::max(offset, 0)), text.size());
}

// The stretch of text of `type` around `offset`: a character (a line break's two bytes
// together), a word, a row as the memo shows it, a line, or the whole text.
TextRange RangeAt(MemoView& view, std::size_t offset, QAccessible::TextBoundaryType type) {
  const std::string_view text = view.Text();
  // An offset inside a step is snapped to a step boundary first, so that every range starts on
  // one.
  offset = SnapToStep(text, offset);
  switch (type) {
    case QAccessible::CharBoundary:
      return {offset, NextStep(text, offset)};
    case QAccessible::WordBoundary:
      return WordAt(text, offset);
    case QAccessible::LineBoundary: {
      const Row row = view.RowOf(offset);
      // The last row has no next row, so it ends at its own end; any other row runs up to where
      // the next row begins, taking in whatever lies between them.
      return {row.start, row.Last() ? row.end : row.next};
    }
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary: {
      // Sentences are answered as paragraphs: from the line's start through its line break, if
      // there is one.
      const std::size_t end = LineEnd(text, offset);
      return {LineStart(text, offset), end + BreakLengthAt(text, end)};
    }
    case QAccessible::NoBoundary:
      break;
  }
  // NoBoundary, and any type not handled above, gives the whole text.
  return {0, text.size()};
}

// A screen reader's question is answered outside any command: without the memory for an
// answer, it gets none rather than taking the program down.
template <typename Answer>
QString Answered(Answer&& answer) noexcept {
  try {
    return answer();
  } catch (...) {
    return {};
  }
}

QString Nothing(int* startOffset, int* endOffset) {
  *startOffset = -1;
  *endOffset = -1;
  return {};
}

// The same for a question about a stretch of the text, whose bounds go with the answer.
template <typename Answer>
QString Answered(Answer&& answer, int* startOffset, int* endOffset) noexcept {
  try {
    return answer();
  } catch (...) {
    // Report sets the bounds before it builds the string, so a failure there resets them to -1
    // rather than leaving bounds with no text.
    return Nothing(startOffset, endOffset);
  }
}

QString Report(MemoView& view, TextRange range, int* startOffset, int* endOffset) {
  *startOffset = static_cast<int>(range.start);
  *endOffset = static_cast<int>(range.end);
  return ToQString(view.Text().substr(range.start, range.end - range.start));
}

}  // namespace

MemoAccessible::MemoAccessible(MemoWidget& memo)
    : QAccessibleWidget(&memo, QAccessible::EditableText) {}

QAccessibleInterface* MemoAccessible::Create(const QString& /*className*/, QObject* object) {
  // Any other object gives null, so the other factories answer for it.
  auto* const memo = dynamic_cast<MemoWidget*>(object);
  // The accessibility cache owns the interface.
  return memo != nullptr ? new MemoAccessible(*memo) : nullptr;
}

MemoWidget& MemoAccessible::Memo() const { return static_cast<MemoWidget&>(*widget()); }

void* MemoAccessible::interface_cast(QAccessible::InterfaceType type) {
  // Readers reach the text and editing methods only through these casts; every other type is left
  // to the widget base.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State MemoAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = true;
  state.multiLine = true;
  state.selectableText = true;
  state.focusable = true;
  return state;
}

QString MemoAccessible::text(QAccessible::Text type) const {
  if (type == QAccessible::Value) return Answered([&] { return ToQString(Memo().View().Text()); });
  return QAccessibleWidget::text(type);
}

// There is one selection at most, at index 0. An empty selection counts as none, so it gives -1
// bounds, as any other index does.
void MemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  const Selection& selection = Memo().View().Selected();
  if (selectionIndex != 0 || selection.Empty()) {
    Nothing(startOffset, endOffset);
    return;
  }
  *startOffset = static_cast<int>(selection.Start());
  *endOffset = static_cast<int>(selection.End());
}

int MemoAccessible::selectionCount() const { return Memo().View().Selected().Empty() ? 0 : 1; }

void MemoAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void MemoAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex != 0) return;
  // The selection collapses onto its cursor end, so the caret stays where it was.
  const std::size_t cursor = Memo().View().Selected().cursor;
  Memo().View().Select({cursor, cursor});
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  const std::string_view text = Memo().View().Text();
  // Both ends are clamped into the text before anything is selected.
  Memo().View().Select({Clamped(startOffset, text), Clamped(endOffset, text)});
}

int MemoAccessible::cursorPosition() const {
  return static_cast<int>(Memo().View().Selected().cursor);
}

void MemoAccessible::setCursorPosition(int position) {
  const std::size_t at = Clamped(position, Memo().View().Text());
  Memo().View().Select({at, at});
}

QString MemoAccessible::text(int startOffset, int endOffset) const {
  const std::string_view text = Memo().View().Text();
  const std::size_t start = Clamped(startOffset, text);
  // An end before the start is raised to the start, so the answer is empty rather than of negative
  // length: (8, 3) gives the empty stretch at 8.
  const std::size_t end = std::max(Clamped(endOffset, text), start);
  return Answered([&] { return ToQString(text.substr(start, end - start)); });
}

QString MemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  return Answered(
      [&] {
        MemoView& view = Memo().View();
        const TextRange at = RangeAt(view, Clamped(offset, view.Text()), boundaryType);
        // A range that starts at 0 has nothing before it.
        if (at.start == 0) return Nothing(startOffset, endOffset);
        // The step before the range's start lies in the preceding range, so the range around it is
        // the one before.
        const TextRange before = RangeAt(view, PreviousStep(view.Text(), at.start), boundaryType);
        return Report(view, before, startOffset, endOffset);
      },
      startOffset, endOffset);
}

QString MemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
  return Answered(
      [&] {
        MemoView& view = Memo().View();
        const TextRange at = RangeAt(view, Clamped(offset, view.Text()), boundaryType);
        // A range that reaches the text's end has nothing after it; otherwise the range starting
        // at its end is the next one.
        if (at.end >= view.Text().size()) return Nothing(startOffset, endOffset);
        return Report(view, RangeAt(view, at.end, boundaryType), startOffset, endOffset);
      },
      startOffset, endOffset);
}

QString MemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
  return Answered(
      [&] {
        MemoView& view = Memo().View();
        return Report(view, RangeAt(view, Clamped(offset, view.Text()), boundaryType), startOffset,
                      endOffset);
      },
      startOffset, endOffset);
}

int MemoAccessible::characterCount() const {
  return static_cast<int>(Memo().View().Text().size());
}

QRect MemoAccessible::characterRect(int offset) const {
  const MemoView& view = Memo().View();
  const std::size_t at = Clamped(offset, view.Text());
  const auto point = view.PointOf(at);
  // Where the view gives no point for the offset, the rect is empty.
  if (!point) return {};
  // At the text's end there is no character to measure, so the box is 1 pixel wide.
  const int width = at < view.Text().size()
                        ? view.AdvanceAt(static_cast<unsigned char>(view.Text()[at]), point->x)
                        : 1;
  // The view's points are relative to the text origin; adding that origin and mapping to global
  // coordinates gives the screen coordinates that readers expect.
  const QPoint topLeft = Memo().mapToGlobal(Memo().TextOrigin() + QPoint(point->x, point->y));
  return {topLeft, QSize(width, view.Metrics().lineHeight)};
}

int MemoAccessible::offsetAtPoint(const QPoint& point) const {
  // The reverse of characterRect: a screen point is taken back to the view's coordinates before it
  // is looked up.
  const QPoint local = Memo().mapFromGlobal(point) - Memo().TextOrigin();
  return static_cast<int>(Memo().View().PositionAt({local.x(), local.y()}));
}

void MemoAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
  // Only the start is brought into view; the end is not used.
  Memo().View().ShowPosition(Clamped(startIndex, Memo().View().Text()));
}

QString MemoAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void MemoAccessible::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, {});
}

void MemoAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void MemoAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  const std::string_view held = Memo().View().Text();
  // Both offsets are clamped against the text as it is before the edit.
  Memo().ReplaceRange(Clamped(startOffset, held), Clamped(endOffset, held), text);
}

// Screen readers are told as the desktop's other text boxes tell them; a reader that asks for
// more gets it from the interface. Telling them is never worth failing an edit for.
void NotifyScreenReaders(MemoWidget& memo, const SplicedText& edit) {
  // Nothing is built when no reader is listening.
  if (!QAccessible::isActive()) return;
  try {
    const int at = static_cast<int>(edit.offset);
    // A pure insertion and a pure removal get their own events; an edit that does both is sent as
    // one update.
    if (edit.removed.empty()) {
      QAccessibleTextInsertEvent event(&memo, at, ToQString(edit.inserted));
      QAccessible::updateAccessibility(&event);
    } else if (edit.inserted.empty()) {
      QAccessibleTextRemoveEvent event(&memo, at, ToQString(edit.removed));
      QAccessible::updateAccessibility(&event);
    } else {
      QAccessibleTextUpdateEvent event(&memo, at, ToQString(edit.removed), ToQString(edit.inserted));
      QAccessible::updateAccessibility(&event);
    }
  } catch (...) {
  }
}

// The text that went is no longer there to tell; as Qt's own text boxes do, blanks as many as
// its characters stand for it.
void NotifyScreenReadersOfNewText(MemoWidget& memo, std::size_t oldLength) {
  if (!QAccessible::isActive()) return;
  try {
    // The old text goes as oldLength blanks: a 5-byte old text is sent as five spaces, followed by
    // the whole new text.
    QAccessibleTextUpdateEvent event(&memo, 0, QString(static_cast<qsizetype>(oldLength), u' '),
                                     ToQString(memo.View().Text()));
    QAccessible::updateAccessibility(&event);
  } catch (...) {
  }
}

void NotifyScreenReadersOfSelection(MemoWidget& memo) {
  if (!QAccessible::isActive()) return;
  try {
    const Selection& selection = memo.View().Selected();
    // The cursor's move is told first, then the selection's bounds; an empty selection still goes
    // as bounds equal to each other.
    QAccessibleTextCursorEvent cursor(&memo, static_cast<int>(selection.cursor));
    QAccessible::updateAccessibility(&cursor);
    QAccessibleTextSelectionEvent selected(&memo, static_cast<int>(selection.Start()),
                                           static_cast<int>(selection.End()));
    QAccessible::updateAccessibility(&selected);
  } catch (...) {
  }
}
