/*
 * Puts a system push button on its owner form. The form's WM_COMMAND hands the button's
 * notification to the lambda below, and a BN_CLICKED becomes a call to OnClick, made through the
 * application's HandleEvent.
 */
#include "classlib/forms/TButton.h"

#include <oleacc.h>

#include "classlib/forms/TApplication.h"
#include "classlib/forms/win32/Widgets.h"

// The lambda captures this and owner. It is held in the form's table until widget_ is destroyed,
// which removes the control.
TButton::TButton(TForm& owner, const ControlDesign& design)
    : widget_(std::make_unique<ButtonWidget>(
          owner.Window(), L"Button", BS_PUSHBUTTON, design,
          FormWindow::ControlHandlers{.onCommand =
                                          [this, &owner](WORD code) {
                                            // Every notification other than a click is ignored.
                                            if (code != BN_CLICKED) return;
                                            owner.Application().HandleEvent([this] {
                                              if (OnClick) OnClick(this);
                                            });
                                          },
                                      .onLater = {}},
          ROLE_SYSTEM_PUSHBUTTON)) {}

TButton::~TButton() = default;

// BM_CLICK makes the button send BN_CLICKED to its parent, so OnClick runs by the same path as a
// user's click.
void TButton::Click() { ::SendMessageW(widget_->Handle(), BM_CLICK, 0, 0); }
