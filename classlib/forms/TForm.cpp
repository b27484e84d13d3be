/*
 * Makes a window a scroll area around a canvas that holds the controls, so a window smaller than
 * its design scrolls. Place parents each control to the canvas and grows the canvas to cover it;
 * the first control placed is the one Show focuses. The window takes its outer bounds at once and,
 * once the frame is known, gives the frame's size up from its client area.
 */
#include "TForm.h"

#include <QCloseEvent>
#include <QPalette>

#include "classlib/forms/QtText.h"
#include "classlib/forms/TApplication.h"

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
    : application_(owner), window_(design.bounds) {
  window_.setWindowTitle(ToQString(design.caption));
  window_.setFont(DesignFont());
  window_.setFrameShape(QFrame::NoFrame);
  window_.setFocusPolicy(Qt::NoFocus);
  window_.setWidgetResizable(true);

  // The canvas fills with the button colour as its window background.
  QPalette buttonFace = window_.palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  canvas_.setPalette(buttonFace);
  canvas_.setAutoFillBackground(true);
  window_.setWidget(&canvas_);
}

// The canvas is taken back so that the scroll area does not delete canvas_, which the form itself
// holds.
TForm::~TForm() { window_.takeWidget(); }

void TForm::Place(QWidget& control, const Bounds& bounds) {
  control.setParent(&canvas_);
  control.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  // A control at 10,20 sized 100x30 makes the canvas at least 110x50.
  const QSize extent = canvas_.minimumSize().expandedTo(
      QSize(bounds.left + bounds.width, bounds.top + bounds.height));
  canvas_.setMinimumSize(extent);
  if (activeControl_ == nullptr) activeControl_ = &control;
}

void TForm::CreateWindowHandle() { window_.winId(); }

void TForm::Show(int showCommand) {
  if (activeControl_ != nullptr) activeControl_->setFocus(Qt::ActiveWindowFocusReason);
  switch (showCommand) {
    case SW_SHOWMAXIMIZED:
      window_.showMaximized();
      break;
    case SW_SHOWMINNOACTIVE:
      window_.setAttribute(Qt::WA_ShowWithoutActivating);
      window_.showMinimized();
      break;
    default:
      window_.show();
  }
}

void TForm::Close() { window_.close(); }

void TForm::SetOnClose(std::function<void()> onClose) { window_.onClose = std::move(onClose); }

TForm::FormWindow::FormWindow(const Bounds& outerBounds) : outerBounds_(outerBounds) {
  move(outerBounds.left, outerBounds.top);
  resize(outerBounds.width, outerBounds.height);
}

bool TForm::FormWindow::event(QEvent* event) {
  const bool handled = QScrollArea::event(event);
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) FitFrame();
  return handled;
}

// The outer bounds include the frame, whose size is known only once the window manager has
// framed the window; the client area is then made smaller by it, once.
void TForm::FormWindow::FitFrame() {
  if (frameFitted_ || windowState() != Qt::WindowNoState) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  // No frame yet means the window has not been framed; a later move or resize tries again.
  if (frame.width() <= 0 && frame.height() <= 0) return;
  frameFitted_ = true;
  // Outer bounds of 400x300 with a frame of 8x31 leave a 392x269 client area.
  resize(outerBounds_.width - frame.width(), outerBounds_.height - frame.height());
}

void TForm::FormWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (onClose) onClose();
}
