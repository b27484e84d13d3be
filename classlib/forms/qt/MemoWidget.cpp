/*
 * A Qt frame that shows and edits the text of a MemoText through a MemoView. Keys, mouse, wheel,
 * input method, drag and drop and the context menu are each turned into calls on view_. Most of
 * these calls run inside Handle, so they pass through the application's event handling and a lack
 * of memory is reported. In turn, the view calls back as its listener to repaint, tell screen
 * readers and restart the caret blink. Font and size changes are pushed into the view, and
 * painting draws the view's rows with glyph indexes cached per byte. Fields such as clicks_,
 * mayDrag_, selecting_ and pressedAt_ carry mouse state from a press to the moves and the release
 * that follow it.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRawFont>
#include <QStyleHints>
#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "classlib/core/CodePage.h"
#include "classlib/core/Exceptions.h"
#include "classlib/forms/TApplication.h"
#include "classlib/forms/TForm.h"
#include "classlib/forms/qt/MemoAccessible.h"
#include "classlib/forms/qt/MemoClipboard.h"
#include "classlib/forms/qt/MemoKeys.h"
#include "classlib/forms/qt/QtText.h"
#include "classlib/forms/qt/Widgets.h"

namespace {

// Room between the frame and the text.
constexpr int kMargin = 4;
// How often the cursor is redrawn while the mouse drags a selection beyond the rows.
constexpr int kAutoScrollMilliseconds = 50;

// Each byte maps through the code page to one character, the same mapping the clipboard conversion
// uses.
QChar CharOf(unsigned char byte) { return QChar(Cp1252ToUnicode(byte)); }

// Control characters have no glyph of their own; a memo shows each as an empty box, so that
// the cursor never passes a character unseen.
bool IsControl(unsigned char byte) { return CharOf(byte).category() == QChar::Other_Control; }

// The view lays out text by these per-byte advances. A control byte gets the width of its box, at
// least 2 pixels even for a tiny font. The tab stop is eight average widths, so an average of 7
// gives 56.
TextMetrics MetricsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  TextMetrics measured;
  const int boxWidth = std::max(metrics.averageCharWidth(), 2);
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    measured.advance[c] = IsControl(c) ? boxWidth : metrics.horizontalAdvance(CharOf(c));
  }
  measured.tabStop = 8 * metrics.averageCharWidth();
  measured.lineHeight = metrics.lineSpacing();
  return measured;
}

// Return and Backspace carry control characters such as "\r", so this test leaves those keys to
// the bindings rather than typing them.
bool IsTypedText(const QString& text) {
  return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
    return c.category() == QChar::Other_Control;
  });
}

// The glyphs of one row in one colour, each at the place the memo's layout gives it.
struct GlyphRun {
  QList<quint32> glyphs;
  QList<QPointF> positions;

  // Positions hold only x with y at 0, so the whole run is shifted down to the row's baseline when
  // drawn.
  void Draw(QPainter& painter, const QRawFont& font, int baseline) const {
    if (glyphs.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, baseline), run);
  }
};

}  // namespace

// knownLength_ starts at the current length, so the first TextReplaced reports the right old
// length.
MemoWidget::MemoWidget(TForm& owner, MemoText& text)
    : owner_(owner), view_(text), knownLength_(text.View().size()) {
  // A function-local static runs only once, so the accessibility factory is installed once however
  // many memos are built.
  static const bool accessible = [] {
    QAccessible::installFactory(MemoAccessible::Create);
    return true;
  }();
  Q_UNUSED(accessible);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  setCursor(Qt::IBeamCursor);
  setAcceptDrops(true);
  view_.SetListener(this);
  FollowFont();
  FollowSize();
}

// Clearing the listener keeps the view from calling back into a widget being destroyed.
MemoWidget::~MemoWidget() { view_.SetListener(nullptr); }

// All view coordinates are relative to this point: painting translates by it, TextPoint subtracts
// it, and the input method's cursor rectangle adds it.
QPoint MemoWidget::TextOrigin() const { return contentsRect().topLeft() + QPoint(kMargin, kMargin); }

void MemoWidget::Copy() {
  if (view_.Selected().Empty()) return;
  auto data = std::make_unique<MemoClipboardData>(view_.SelectedText());
  // If building the data throws, nothing was handed over and the clipboard keeps what it had.
  QGuiApplication::clipboard()->setMimeData(data.release());  // the clipboard owns it
}

void MemoWidget::Cut() {
  if (view_.Selected().Empty()) return;
  // The copy is made first, while the text is still selected, and the delete follows.
  Copy();
  view_.DeleteSelection();
}

void MemoWidget::Paste() { PasteFrom(QGuiApplication::clipboard()->mimeData()); }

// The conversion runs before Select, so a failure leaves the selection as it was; Insert then
// replaces exactly start to end.
void MemoWidget::ReplaceRange(std::size_t start, std::size_t end, const QString& text) {
  Handle([&] {
    const std::string bytes = FromDesktopText(text);
    view_.Select({start, end});
    view_.Insert(bytes);
  });
}

void MemoWidget::PasteFrom(const QMimeData* data) {
  if (data == nullptr) return;
  // When the data brings no text the result is empty, and the selection is left untouched.
  const std::string pasted = ReportingOutOfMemory([&] { return PastedBytes(*data); });
  if (!pasted.empty()) view_.Insert(pasted);
}

template <typename Work>
void MemoWidget::Handle(Work&& work) {
  owner_.Application().HandleEvent([&] { ReportingOutOfMemory(work); });
}

bool MemoWidget::event(QEvent* event) {
  // Keys the memo takes are not shortcuts of anything around it.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (MemoKeyFor(key) || key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut) ||
        key.matches(QKeySequence::Paste) || IsTypedText(key.text())) {
      event->accept();
      return true;
    }
  }
  return QFrame::event(event);
}

void MemoWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  // Painting runs outside any command: with no memory left for it, the rows wait for the next
  // paint rather than take the program down.
  try {
    PaintText();
  } catch (const std::bad_alloc&) {
  }
}

void MemoWidget::PaintText() {
  QPainter painter(this);
  painter.setClipRect(contentsRect());
  painter.translate(TextOrigin());
  const int lineHeight = view_.Metrics().lineHeight;
  int y = 0;
  // Rows are stacked one line height apart, starting at the top of the translated text area.
  for (const Row& row : view_.VisibleRows()) {
    PaintRow(painter, row, y);
    y += lineHeight;
  }
  if (const auto cursor = view_.CursorPoint()) {
    // Text still being composed is drawn over the text at the cursor, on the base colour and
    // underlined, in place of the caret.
    if (!preedit_.isEmpty()) {
      const QFontMetrics metrics(font());
      const QRect box(cursor->x, cursor->y, metrics.horizontalAdvance(preedit_), lineHeight);
      painter.fillRect(box, palette().base());
      painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, preedit_);
      painter.drawLine(box.bottomLeft(), box.bottomRight());
    } else if (caretShown_ && hasFocus()) {
      painter.fillRect(QRect(cursor->x, cursor->y, 1, lineHeight), palette().text());
    }
  }
}

void MemoWidget::PaintRow(QPainter& painter, const Row& row, int y) const {
  const std::string_view text = view_.Text();
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  const int lineHeight = view_.Metrics().lineHeight;
  // The selection's background is filled first, so the glyphs are drawn over it.
  const std::optional<std::pair<int, int>> span = view_.SelectedSpan(row);
  if (span) {
    painter.fillRect(QRect(span->first, y, span->second - span->first, lineHeight),
                     palette().brush(group, QPalette::Highlight));
  }
  const int baseline = y + QFontMetrics(glyphFont_).ascent();
  const Selection& selection = view_.Selected();
  GlyphRun plain;
  GlyphRun selected;
  int x = 0;
  for (std::size_t pos = row.start; pos < row.end; ++pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    // The view is given x, so an advance can depend on where the character starts, as with a tab.
    const int advance = view_.AdvanceAt(byte, x);
    const bool isSelected = pos >= selection.Start() && pos < selection.End();
    const auto pen = [&] {
      painter.setPen(palette().color(group, isSelected ? QPalette::HighlightedText : QPalette::Text));
    };
    if (IsControl(byte)) {
      pen();
      // The box sits inside the advance: with an advance of 7 and a line height of 16, it is 4
      // wide and 11 high at x+1, y+2.
      painter.drawRect(QRect(x + 1, y + 2, std::max(advance - 3, 1), lineHeight - 5));
    } else if (glyphs_[byte] != 0) {
      GlyphRun& run = isSelected ? selected : plain;
      run.glyphs.append(glyphs_[byte]);
      run.positions.append(QPointF(x, 0));
    } else if (byte != ' ' && byte != '\t') {
      // A character the font lacks: the painter finds a font that has it.
      pen();
      painter.setFont(glyphFont_);
      painter.drawText(QPointF(x, baseline), QString(CharOf(byte)));
    }
    x += advance;
  }
  // Glyphs are gathered through the whole row and drawn in two calls, one per colour, after the
  // boxes and fallback characters.
  painter.setPen(palette().color(group, QPalette::Text));
  plain.Draw(painter, rawFont_, baseline);
  painter.setPen(palette().color(group, QPalette::HighlightedText));
  selected.Draw(painter, rawFont_, baseline);
}

void MemoWidget::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FollowSize();
}

void MemoWidget::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    FollowFont();
    FollowSize();
  }
}

void MemoWidget::FollowFont() {
  glyphFont_ = font();
  // Without kerning, each glyph sits exactly at the sum of the per-byte advances the view lays out
  // with.
  glyphFont_.setKerning(false);
  rawFont_ = QRawFont::fromFont(glyphFont_);
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    const QList<quint32> glyph = rawFont_.glyphIndexesForString(QString(CharOf(c)));
    // Space, tab and control bytes get 0, as does any byte the font has no glyph for; PaintRow
    // then draws nothing, a box or a fallback character.
    const bool drawn = c != ' ' && c != '\t' && !IsControl(c);
    glyphs_[c] = drawn && !glyph.isEmpty() ? glyph.front() : 0;
  }
  view_.SetMetrics(MetricsOf(glyphFont_));
}

void MemoWidget::FollowSize() {
  // The margin is taken from both sides, so the view's size is the contents less 2*kMargin each
  // way.
  const QSize area = contentsRect().size() - QSize(2 * kMargin, 2 * kMargin);
  view_.SetSize(area.width(), area.height());
}

void MemoWidget::keyPressEvent(QKeyEvent* event) {
  bool taken = false;
  Handle([&] { taken = HandleKey(*event); });
  // A key the memo does not take goes to QFrame, which can pass it on to the parent.
  if (!taken) return QFrame::keyPressEvent(event);
  event->accept();
  RestartBlinking();
}

bool MemoWidget::HandleKey(const QKeyEvent& event) {
  // Clipboard keys are checked before the bindings, and typed text is tried last.
  if (event.matches(QKeySequence::Copy)) {
    Copy();
  } else if (event.matches(QKeySequence::Cut)) {
    Cut();
  } else if (event.matches(QKeySequence::Paste)) {
    Paste();
  } else if (const std::optional<MemoKeyPress> press = MemoKeyFor(event)) {
    view_.Press(press->key, press->extend);
    // Only a selecting move or Select All changes what the desktop's selection should offer.
    if (press->extend || press->key == MemoKey::SelectAll) OfferSelection();
  } else if (IsTypedText(event.text())) {
    view_.Type(FromDesktopText(event.text()));
  } else {
    return false;
  }
  return true;
}

void MemoWidget::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  RestartBlinking();
}

void MemoWidget::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  // The caret stays hidden while the memo has no focus, and its blink timer is stopped until focus
  // returns.
  blink_.stop();
  caretShown_ = false;
  update();
}

MemoView::Point MemoWidget::TextPoint(QPointF point) const {
  const QPoint origin = TextOrigin();
  // Fractional positions are truncated to whole pixels before the origin is taken off.
  return {static_cast<int>(point.x()) - origin.x(), static_cast<int>(point.y()) - origin.y()};
}

void MemoWidget::mousePressEvent(QMouseEvent* event) {
  const MemoView::Point point = TextPoint(event->position());
  // A middle click collapses the cursor at the click point, then pastes the desktop's selection
  // there; where the platform has no such selection, nothing happens.
  if (event->button() == Qt::MiddleButton) {
    const QClipboard& clipboard = *QGuiApplication::clipboard();
    if (!clipboard.supportsSelection()) return;
    Handle([&] {
      view_.Select({view_.PositionAt(point), view_.PositionAt(point)});
      PasteFrom(clipboard.mimeData(QClipboard::Selection));
    });
    return;
  }
  if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
  const bool soon = lastClick_.isValid() &&
                    lastClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
  // A press within the double-click interval after a double click becomes a triple click. Any
  // other press starts again at 1, and mouseDoubleClickEvent sets 2.
  clicks_ = soon && clicks_ == 2 ? 3 : 1;
  lastClick_.start();
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const Selection& selection = view_.Selected();
  const std::size_t position = view_.PositionAt(point);
  // A single unshifted press inside the selection is held back, because only a following move or
  // release tells a drag from a click.
  if (clicks_ == 1 && !extend && position >= selection.Start() && position < selection.End()) {
    // Pressed within the selection: a move drags it; a release without one puts the cursor.
    mayDrag_ = true;
    pressedAt_ = event->position().toPoint();
    return;
  }
  Handle([&] { view_.Click(point, clicks_, extend); });
  selecting_ = true;
  RestartBlinking();
}

void MemoWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mouseDoubleClickEvent(event);
  clicks_ = 2;
  lastClick_.start();
  mayDrag_ = false;
  Handle([&] { view_.Click(TextPoint(event->position()), 2, false); });
  selecting_ = true;
}

void MemoWidget::mouseMoveEvent(QMouseEvent* event) {
  lastMouse_ = event->position();
  if (mayDrag_) {
    if ((event->position().toPoint() - pressedAt_).manhattanLength() >=
        QApplication::startDragDistance()) {
      mayDrag_ = false;
      StartDrag();
    }
    return;
  }
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  Handle([&] { view_.DragTo(TextPoint(lastMouse_)); });
  const int textTop = TextOrigin().y();
  // With the text top at 5 and a height of 200, a y below 5 or at 195 and above starts the timer,
  // which keeps extending the selection while the mouse is still.
  const bool beyondRows = lastMouse_.y() < textTop || lastMouse_.y() >= height() - textTop;
  if (beyondRows) {
    autoScroll_.start(kAutoScrollMilliseconds, this);
  } else {
    autoScroll_.stop();
  }
}

void MemoWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mouseReleaseEvent(event);
  if (mayDrag_) {
    mayDrag_ = false;
    // The press never became a drag, so the delayed click lands now at the press point.
    Handle([&] { view_.Click(TextPoint(pressedAt_), 1, false); });
  }
  selecting_ = false;
  autoScroll_.stop();
  OfferSelection();
}

void MemoWidget::wheelEvent(QWheelEvent* event) {
  // A notch of the wheel is 120 and scrolls the rows the desktop asks for.
  wheelRemainder_ += event->angleDelta().y() * QApplication::wheelScrollLines();
  const int rows = wheelRemainder_ / 120;
  wheelRemainder_ -= rows * 120;
  if (rows != 0) Handle([&] { view_.ScrollRows(-rows); });
  event->accept();
}

void MemoWidget::contextMenuEvent(QContextMenuEvent* event) {
  const bool selected = !view_.Selected().Empty();
  QMenu menu(this);
  const auto add = [&](const QString& text, bool enabled, auto work) {
    QAction* action = menu.addAction(text);
    action->setEnabled(enabled);
    // Each menu action runs its work through Handle, like a key or a click would.
    QObject::connect(action, &QAction::triggered, this, [this, work] { Handle(work); });
  };
  add(tr("&Undo"), view_.CanUndo(), [this] { view_.Press(MemoKey::Undo, false); });
  add(tr("&Redo"), view_.CanRedo(), [this] { view_.Press(MemoKey::Redo, false); });
  menu.addSeparator();
  add(tr("Cu&t"), selected, [this] { Cut(); });
  add(tr("&Copy"), selected, [this] { Copy(); });
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  // Paste is enabled only if the clipboard holds text when the menu opens.
  add(tr("&Paste"), clipboard != nullptr && clipboard->hasText(), [this] { Paste(); });
  add(tr("Delete"), selected, [this] { view_.DeleteSelection(); });
  menu.addSeparator();
  add(tr("Select All"), !view_.Text().empty(), [this] {
    view_.Press(MemoKey::SelectAll, false);
    OfferSelection();
  });
  menu.exec(event->globalPos());
}

void MemoWidget::StartDrag() {
  std::unique_ptr<MemoClipboardData> data;
  // The data is built before the drag starts, so with no memory there is no drag at all.
  Handle([&] { data = std::make_unique<MemoClipboardData>(view_.SelectedText()); });
  if (!data) return;
  movedHere_ = false;
  auto drag = std::make_unique<QDrag>(this);
  drag->setMimeData(data.release());  // the drag owns its data
  // The drag is deleted by Qt once it is over.
  const Qt::DropAction done = drag.release()->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  if (done == Qt::MoveAction && !movedHere_) Handle([&] { view_.DeleteSelection(); });
}

void MemoWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (!event->mimeData()->hasText()) return event->ignore();
  event->acceptProposedAction();
}

void MemoWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasText()) return event->ignore();
  dropAt_ = view_.PositionAt(TextPoint(event->position()));
  // Both ends of the range count, so dropping the memo's own text at either edge of its selection
  // is refused.
  const bool ownSelection = event->source() == this && *dropAt_ >= view_.Selected().Start() &&
                            *dropAt_ <= view_.Selected().End();
  if (ownSelection) return event->ignore();
  event->acceptProposedAction();
  update();
}

void MemoWidget::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
  dropAt_.reset();
  update();
}

void MemoWidget::dropEvent(QDropEvent* event) {
  const std::size_t at = view_.PositionAt(TextPoint(event->position()));
  dropAt_.reset();
  // A move within the memo shifts the selection in place; a copy, or text from elsewhere, is
  // inserted at the drop point.
  if (event->source() == this && event->dropAction() == Qt::MoveAction) {
    movedHere_ = true;
    Handle([&] { view_.MoveSelectionTo(at); });
  } else {
    Handle([&] {
      const std::string dropped = PastedBytes(*event->mimeData());
      view_.DropAt(at, dropped);
    });
  }
  event->acceptProposedAction();
  setFocus(Qt::MouseFocusReason);
}

void MemoWidget::inputMethodEvent(QInputMethodEvent* event) {
  Handle([&] {
    if (event->replacementLength() > 0) {
      const auto cursor = static_cast<std::ptrdiff_t>(view_.Selected().cursor);
      // The replacement is relative to the cursor and clamped at 0: a cursor at 10, a start of -3
      // and a length of 3 select 7 to 10, which the commit string then replaces.
      const auto start = static_cast<std::size_t>(std::max<std::ptrdiff_t>(cursor + event->replacementStart(), 0));
      view_.Select({start, start + static_cast<std::size_t>(event->replacementLength())});
    }
    if (!event->commitString().isEmpty()) view_.Type(FromDesktopText(event->commitString()));
  });
  // The preedit is stored even when the edit above failed, so what is being composed stays on
  // screen.
  preedit_ = event->preeditString();
  update();
}

// Answering must not throw out to Qt, so a lack of memory yields an empty answer.
QVariant MemoWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  try {
    return InputMethodAnswer(query);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

QVariant MemoWidget::InputMethodAnswer(Qt::InputMethodQuery query) const {
  // The input method sees the line around the cursor, no more than it can use.
  constexpr std::size_t kSurrounding = 1000;
  const std::string_view text = view_.Text();
  const std::size_t cursor = view_.Selected().cursor;
  // The window starts up to 1000 bytes before the cursor: a cursor at 1500 gives a window from
  // 500, a cursor position of 1000 and up to 2000 bytes of text.
  const std::size_t from = cursor > kSurrounding ? cursor - kSurrounding : 0;
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorRectangle: {
      const auto point = view_.CursorPoint();
      if (!point) return QRect();
      return QRect(TextOrigin() + QPoint(point->x, point->y), QSize(1, view_.Metrics().lineHeight));
    }
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return static_cast<int>(cursor - from);
    case Qt::ImAnchorPosition:
      // The anchor is clamped into the window, so an anchor far outside it reports the window's
      // edge.
      return static_cast<int>(std::clamp(view_.Selected().anchor, from, from + 2 * kSurrounding) - from);
    case Qt::ImSurroundingText:
      return ToQString(text.substr(from, 2 * kSurrounding));
    case Qt::ImCurrentSelection:
      return ToQString(view_.SelectedText().substr(0, kSurrounding));
    default:
      return QFrame::inputMethodQuery(query);
  }
}

void MemoWidget::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caretShown_ = !caretShown_;
    update();
  } else if (event->timerId() == autoScroll_.timerId()) {
    Handle([&] { view_.DragTo(TextPoint(lastMouse_)); });
  } else {
    QFrame::timerEvent(event);
  }
}

void MemoWidget::RestartBlinking() {
  caretShown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (flash > 0) {
    // The caret toggles every half flash time; a flash time of 0 or less means a caret that never
    // blinks.
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
  update();
}

// Where the desktop has a selection of its own (X11's, pasted with the middle button), the
// memo's selection is offered there, its text made only when it is asked for.
void MemoWidget::OfferSelection() {
  QClipboard& clipboard = *QGuiApplication::clipboard();
  if (!clipboard.supportsSelection() || view_.Selected().Empty()) return;
  // Each offer replaces the previous data object, which reads the selection only when asked.
  clipboard.setMimeData(std::make_unique<MemoSelectionData>(*this).release(), QClipboard::Selection);
}

void MemoWidget::Repaint() { update(); }

void MemoWidget::TextSpliced(const SplicedText& edit) {
  // Tracking the length after every splice lets TextReplaced report the length the text had before
  // it was replaced.
  knownLength_ = view_.Text().size();
  NotifyScreenReaders(*this, edit);
}

void MemoWidget::TextReplaced() {
  // std::exchange hands over the old length and stores the new one in the same step.
  NotifyScreenReadersOfNewText(*this, std::exchange(knownLength_, view_.Text().size()));
}

void MemoWidget::SelectionMoved() {
  NotifyScreenReadersOfSelection(*this);
  RestartBlinking();
}
