/*
 * Makes a push button whose clicks run OnClick through HandleEvent, so whatever OnClick throws
 * shows in the error box.
 */
#include "TButton.h"

#include <QKeyEvent>

#include "classlib/forms/QtText.h"
#include "classlib/forms/TApplication.h"

TButton::TButton(TForm& owner, const ControlDesign& design) {
  widget_.setText(ToQString(design.text));
  // It is neither default nor auto-default, so Enter elsewhere in the window never presses it.
  widget_.setAutoDefault(false);
  widget_.setDefault(false);
  owner.Place(widget_, design);
  QObject::connect(&widget_, &QPushButton::clicked, [this, &owner] {
    owner.Application().HandleEvent([this] {
      if (OnClick) OnClick(this);
    });
  });
}

void TButton::ButtonWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}
