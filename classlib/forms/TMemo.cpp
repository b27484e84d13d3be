#include "TMemo.h"

#include <QScopedValueRollback>
#include <QTextOption>

#include "classlib/forms/QtText.h"
#include "classlib/forms/TApplication.h"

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
  QObject::connect(&widget_, &QPlainTextEdit::textChanged, [this] {
    if (!showing_) owner_.Application().HandleEvent([this] { TakeTypedText(); });
  });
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
  const QScopedValueRollback guard(showing_, true);
  widget_.setPlainText(ToDisplayedText(text_.View()));
}

void TMemo::TakeTypedText() {
  const QScopedValueRollback guard(taking_, true);
  text_.Replace(FromDisplayedText(widget_.document()->toRawText()));
}
