/*
 * Builds a push button from its design and places it on the owner form's canvas. A click, whether
 * from the mouse, Click or Enter, runs OnClick inside the application's HandleEvent.
 */
#include "classlib/forms/TButton.h"

#include <QKeyEvent>

#include "classlib/forms/TApplication.h"
#include "classlib/forms/qt/QtText.h"
#include "classlib/forms/qt/Widgets.h"

TButton::TButton(TForm& owner, const ControlDesign& design)
    : widget_(std::make_unique<ButtonWidget>()) {
  widget_->setText(ToQString(design.text));
  // Because the button is neither default nor auto-default, Enter pressed elsewhere on the form
  // never presses it.
  widget_->setAutoDefault(false);
  widget_->setDefault(false);
  owner.Window().Place(*widget_, design);
  QObject::connect(widget_.get(), &QPushButton::clicked, [this, &owner] {
    owner.Application().HandleEvent([this] {
      if (OnClick) OnClick(this);
    });
  });
}

TButton::~TButton() = default;

void TButton::Click() { widget_->click(); }

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}
