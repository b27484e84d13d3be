#include "classlib/forms/TMemo.h"

#include "classlib/forms/win32/Widgets.h"

TMemo::TMemo(TForm& owner, const ControlDesign& design)
    : text_(std::string(design.text) + "\r\n"),
      widget_(std::make_unique<MemoWidget>(owner, text_, design)) {}

TMemo::~TMemo() = default;

// The memo's window draws the held text itself, so a text held is a text shown: nothing more
// is needed to show it.
void TMemo::SetText(std::string text) { text_.Replace(std::move(text)); }

void TMemo::SetMaxLength(std::size_t maxLength) {
  text_.SetCapacity(maxLength == 0 ? kMemoCapacity : maxLength);
}
