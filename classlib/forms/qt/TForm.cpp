#include "classlib/forms/TForm.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QPalette>

#include "classlib/forms/TApplication.h"
#include "classlib/forms/qt/QtText.h"
#include "classlib/forms/qt/Widgets.h"

namespace {

// The font every window and control uses: a sans-serif face, characters 11 pixels high.
QFont DesignFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

}  // namespace

TForm::TForm(TApplication& owner, const FormDesign& design)
    : application_(owner), window_(std::make_unique<FormWindow>(design.bounds)) {
  window_->setWindowTitle(ToWindowTitle(design.caption));
}

TForm::~TForm() = default;

void TForm::CreateWindowHandle() { window_->winId(); }

void TForm::Show(int showCommand) {
  if (QWidget* const first = window_->FirstControl()) first->setFocus(Qt::ActiveWindowFocusReason);
  switch (showCommand) {
    case SW_SHOWMAXIMIZED:
      window_->showMaximized();
      break;
    case SW_SHOWMINNOACTIVE:
      window_->setAttribute(Qt::WA_ShowWithoutActivating);
      window_->showMinimized();
      break;
    default:
      window_->show();
  }
}

void TForm::Close() { window_->close(); }

void TForm::SetOnClose(std::function<void()> onClose) { window_->onClose = std::move(onClose); }

FormWindow::FormWindow(const Bounds& outerBounds) : outerBounds_(outerBounds) {
  static const bool accessibleAsFrame = [] {
    QAccessible::installFactory(AccessibleFrame);
    return true;
  }();
  Q_UNUSED(accessibleAsFrame);
  setFont(DesignFont());
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(true);

  QPalette buttonFace = palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  canvas_.setPalette(buttonFace);
  canvas_.setAutoFillBackground(true);
  setWidget(&canvas_);
  move(outerBounds.left, outerBounds.top);
  resize(outerBounds.width, outerBounds.height);
}

// The canvas is a member: it leaves the scroll area before the scroll area goes.
FormWindow::~FormWindow() { takeWidget(); }

void FormWindow::Place(QWidget& control, const ControlDesign& design) {
  const Bounds& bounds = design.bounds;
  control.setParent(&canvas_);
  control.setObjectName(ToQString(design.name));
  control.setAccessibleName(ToQString(design.name));
  control.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  const QSize extent = canvas_.minimumSize().expandedTo(
      QSize(bounds.left + bounds.width, bounds.top + bounds.height));
  canvas_.setMinimumSize(extent);
  if (firstControl_ == nullptr) firstControl_ = &control;
}

// Qt names the role of a program's frame "Window"; left to itself it would call a scroll area
// a generic client. The accessibility cache owns the interface.
QAccessibleInterface* FormWindow::AccessibleFrame(const QString& /*className*/, QObject* object) {
  auto* const window = dynamic_cast<FormWindow*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

bool FormWindow::event(QEvent* event) {
  const bool handled = QScrollArea::event(event);
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) FitFrame();
  return handled;
}

// The outer bounds include the frame, whose size is known only once the window manager has
// framed the window; the client area is then made smaller by it, once.
void FormWindow::FitFrame() {
  if (frameFitted_ || windowState() != Qt::WindowNoState) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.width() <= 0 && frame.height() <= 0) return;
  frameFitted_ = true;
  resize(outerBounds_.width - frame.width(), outerBounds_.height - frame.height());
}

void FormWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (onClose) onClose();
}
