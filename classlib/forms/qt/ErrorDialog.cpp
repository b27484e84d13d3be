#include "classlib/forms/qt/ErrorDialog.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>

#include "classlib/forms/qt/QtText.h"
#include "classlib/forms/qt/Widgets.h"  // before MemoClipboard.h, which needs the memo's widget

#include "classlib/forms/qt/MemoClipboard.h"  // the memos' line breaks on the desktop

namespace {

// A message box is easier to read when its rows are not much longer than this.
constexpr int kReadableRowCharacters = 75;

// The widest line of the message as one row, in the view's font.
int NaturalWidth(const MessageView& view) {
  const QFontMetrics metrics(view.font());
  int widest = 0;
  for (const QStringView line : QStringView(view.Message()).split(u'\n')) {
    widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
  }
  const auto margins = static_cast<int>(std::ceil(2 * view.document()->documentMargin()));
  return widest + margins + view.cursorWidth();
}

// The height of the message's rows at `width`, laid out in full: the view itself lays out
// lazily, as far as it shows.
qreal HeightAt(const MessageView& view, int width) {
  const std::unique_ptr<QTextDocument> measured(view.document()->clone());
  measured->setDefaultFont(view.font());
  measured->setTextWidth(width);
  return measured->size().height();
}

// What the window manager adds around a window: its frame and title bar. A visible window of
// the program tells; before any is framed, a title bar's height is allowed for, and more.
QSize FrameAllowance(const QWidget* shownWindow, const QStyle& style) {
  if (shownWindow != nullptr && shownWindow->isVisible()) {
    const QSize frame = shownWindow->frameGeometry().size() - shownWindow->geometry().size();
    if (!frame.isEmpty()) return frame;
  }
  const int titleBar = style.pixelMetric(QStyle::PM_TitleBarHeight);
  return {titleBar / 2, 2 * titleBar};
}

// Where a piece of `length` that wants to start at `start` starts, moved so that it ends by
// `last` but never starts before `first`.
int Within(int start, int length, int first, int last) {
  return std::max(first, std::min(start, last - length + 1));
}

}  // namespace

ErrorDialog::ErrorDialog(const ErrorBox& box, QWidget* parent)
    : QDialog(parent),
      icon_(this),
      view_(ToDesktopText(box.text), this),
      buttons_(QDialogButtonBox::Ok, this),
      ok_(*buttons_.button(QDialogButtonBox::Ok)),
      layout_(this) {
  static const bool accessibleAsAlert = [] {
    QAccessible::installFactory(AccessibleAlert);
    return true;
  }();
  Q_UNUSED(accessibleAsAlert);
  setWindowTitle(ToWindowTitle(box.title));
  setAccessibleDescription(view_.Message());

  icon_.setObjectName(QStringLiteral("errorIcon"));
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_.setPixmap(style()
                      ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                      .pixmap(QSize(iconSize, iconSize), devicePixelRatio()));
  icon_.setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  ok_.setDefault(true);
  connect(&buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);

  layout_.addWidget(&icon_, 0, 0, Qt::AlignTop);
  layout_.addWidget(&view_, 0, 1);
  layout_.addWidget(&buttons_, 1, 0, 1, 2);
  layout_.setSizeConstraint(QLayout::SetFixedSize);

  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) FitTo(*screen);
  ok_.setFocus(Qt::OtherFocusReason);
}

QAccessibleInterface* ErrorDialog::AccessibleAlert(const QString& /*className*/, QObject* object) {
  auto* const dialog = dynamic_cast<ErrorDialog*>(object);
  return dialog != nullptr ? new QAccessibleWidget(dialog, QAccessible::AlertMessage) : nullptr;
}

// The room the box takes beside the message: its margins, the icon and the button row.
QSize ErrorDialog::Chrome() const {
  const QMargins margins = layout_.contentsMargins();
  const int besideMessage = icon_.sizeHint().width() + layout_.horizontalSpacing();
  const int belowMessage = layout_.verticalSpacing() + buttons_.sizeHint().height();
  return {margins.left() + margins.right() + besideMessage,
          margins.top() + margins.bottom() + belowMessage};
}

void ErrorDialog::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    view_.CopyToClipboard();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The message is as wide as its widest line, up to a readable width or the screen's; as tall
// as its rows, up to what the screen leaves beside the title bar, the icon and OK. Beyond that
// it scrolls.
void ErrorDialog::FitTo(const QScreen& screen) {
  const QRect available = screen.availableGeometry();
  const QSize frame = FrameAllowance(parentWidget() ? parentWidget()->window() : nullptr, *style());

  const QSize chrome = Chrome();
  const int scrollBar = view_.verticalScrollBar()->sizeHint().width();
  const int widest = available.width() - frame.width() - chrome.width() - scrollBar;
  const int readable = QFontMetrics(view_.font()).averageCharWidth() * kReadableRowCharacters;
  const int width = std::max(1, std::min({NaturalWidth(view_), readable, widest}));
  const int tallest = std::max(1, available.height() - frame.height() - chrome.height());

  const auto height = static_cast<int>(std::ceil(HeightAt(view_, width)));
  // Decided here once: a scroll bar left to come and go would narrow the rows it was
  // measured for.
  const bool scrolls = height > tallest;
  view_.setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  view_.setFixedSize(scrolls ? width + scrollBar : width, scrolls ? tallest : height);
  layout_.activate();
  adjustSize();

  QRect placed(QPoint(), size() + frame);
  placed.moveCenter(parentWidget() != nullptr ? parentWidget()->window()->frameGeometry().center()
                                              : available.center());
  placed.moveLeft(Within(placed.left(), placed.width(), available.left(), available.right()));
  placed.moveTop(Within(placed.top(), placed.height(), available.top(), available.bottom()));
  move(placed.topLeft());
}
