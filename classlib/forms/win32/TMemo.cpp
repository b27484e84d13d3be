#include "classlib/forms/TMemo.h"

#include <new>
#include <utility>

#include "classlib/core/Exceptions.h"
#include "classlib/forms/MemoryProbe.h"
#include "classlib/forms/TApplication.h"
#include "classlib/forms/win32/Widgets.h"
#include "classlib/forms/win32/Win32Text.h"

namespace {

// What showing a text of `bytes` bytes takes: its 16-bit copy on its way to the control, and
// the control's own.
std::size_t ShowingMemory(std::size_t bytes) { return 4 * bytes + 1; }

// Holds a flag set for as long as it lives.
class FlagSet {
 public:
  explicit FlagSet(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagSet() { flag_ = false; }
  FlagSet(const FlagSet&) = delete;
  FlagSet& operator=(const FlagSet&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TMemo::TMemo(TForm& owner, const ControlDesign& design)
    : text_(std::string(design.text) + "\r\n"),
      widget_(std::make_unique<MemoWidget>(owner, text_, design)) {}

TMemo::~TMemo() = default;

void TMemo::SetText(std::string text) {
  if (text == text_.View()) return;
  RefuseWithoutMemory(ShowingMemory(text.size()));
  text_.Replace(std::move(text));
}

void TMemo::SetMaxLength(std::size_t maxLength) {
  text_.SetCapacity(maxLength == 0 ? kMemoCapacity : maxLength);
  widget_->FollowCapacity();
}

// Word-wrapped like the memo on other systems: no horizontal scrolling, no scroll bars.
MemoWidget::MemoWidget(TForm& owner, MemoText& text, const ControlDesign& design)
    : owner_(owner),
      text_(text),
      control_(owner.Window(), L"Edit", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, design,
               FormWindow::ControlHandlers{
                   .onCommand =
                       [this](WORD code) {
                         if (code == EN_CHANGE && !showing_) {
                           owner_.Application().HandleEvent([this] { TakeTypedText(); });
                         }
                       },
                   .onLater =
                       [this] {
                         showPending_ = false;
                         owner_.Application().HandleEvent([this] { ShowText(); });
                       }}) {
  FollowCapacity();
  ShowText();
  text_.SetOnChange([this] {
    if (!taking_) ShowTextLater();
  });
}

void MemoWidget::FollowCapacity() const {
  ::SendMessageW(control_.Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(text_.Capacity()), 0);
}

void MemoWidget::ShowTextLater() {
  if (showPending_) return;
  showPending_ = true;
  control_.Form().Later(control_.Handle());
}

void MemoWidget::ShowText() {
  const FlagSet showing(showing_);
  bool shown = false;
  try {
    RefuseWithoutMemory(ShowingMemory(text_.View().size()));
    shown = SetText(control_.Handle(), text_.View());
  } catch (const std::bad_alloc&) {
  } catch (const EOutOfMemory&) {
  }
  if (!shown) {
    // The control cannot show the held text: the memo lets it go and shows an empty text, so
    // that what it holds and what it shows agree.
    {
      const FlagSet taking(taking_);
      text_.Replace({});
    }
    SetText(control_.Handle(), {});
  }
  if (!shown) throw EOutOfMemory("Out of memory");
}

// A character typed that the code page lacks is held as "?", and shown so at once.
void MemoWidget::TakeTypedText() {
  HWND const control = control_.Handle();
  const std::wstring shown = WideTextOf(control);
  std::string typed = FromWide(shown);
  const bool heldAsTyped = ToWide(typed) == shown;
  {
    const FlagSet taking(taking_);
    text_.Replace(std::move(typed));
  }
  if (heldAsTyped) return;
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
  ShowText();
  ::SendMessageW(control, EM_SETSEL, start, end);
}
