#include "classlib/forms/win32/MemoClipboard.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "classlib/core/CodePage.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/MemoText.h"
#include "classlib/core/TextSteps.h"
#include "classlib/forms/MemoryProbe.h"

namespace {

// The clipboard open for this program while it lives. Another program may hold it for a
// moment (a clipboard manager takes each new copy as it comes): it is asked again for about a
// second before the copy or paste gives up.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) {
    for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      open_ = ::OpenClipboard(owner) != FALSE;
    }
    if (!open_) throw EInvalidOperation("The clipboard is in use by another program");
  }
  ~OpenClipboardScope() { ::CloseClipboard(); }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

 private:
  bool open_ = false;
};

// Global memory that is freed unless it was handed over.
class GlobalText {
 public:
  explicit GlobalText(std::size_t units)
      : memory_(::GlobalAlloc(GMEM_MOVEABLE, units * sizeof(wchar_t))) {
    if (memory_ == nullptr) throw EOutOfMemory("Out of memory");
  }
  ~GlobalText() {
    if (memory_ != nullptr) ::GlobalFree(memory_);
  }
  GlobalText(const GlobalText&) = delete;
  GlobalText& operator=(const GlobalText&) = delete;

  HGLOBAL Get() const noexcept { return memory_; }
  void HandedOver() noexcept { memory_ = nullptr; }

 private:
  HGLOBAL memory_;
};

// Global memory locked in place while it lives.
template <typename Unit>
class LockedGlobal {
 public:
  explicit LockedGlobal(HGLOBAL memory)
      : memory_(memory), units_(static_cast<Unit*>(::GlobalLock(memory))) {}
  ~LockedGlobal() {
    if (units_ != nullptr) ::GlobalUnlock(memory_);
  }
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;

  Unit* Get() const noexcept { return units_; }
  std::size_t Size() const noexcept { return ::GlobalSize(memory_) / sizeof(Unit); }

 private:
  HGLOBAL memory_;
  Unit* units_;
};

// The text's length with each line break a CR LF pair.
std::size_t ClipboardLength(std::string_view bytes) {
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t breakLength = BreakLengthAt(bytes, pos);
    length += breakLength > 0 ? 2 : 1;
    pos += breakLength > 0 ? breakLength : 1;
  }
  return length;
}

void WriteClipboardText(std::string_view bytes, wchar_t* out) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t breakLength = BreakLengthAt(bytes, pos);
    if (breakLength > 0) {
      *out++ = L'\r';
      *out++ = L'\n';
      pos += breakLength;
    } else {
      *out++ = static_cast<wchar_t>(Cp1252ToUnicode(static_cast<unsigned char>(bytes[pos])));
      ++pos;
    }
  }
  *out = L'\0';
}

// Puts `text` on the clipboard in place of what it held; the clipboard owns it from then on.
void HandToClipboard(HWND owner, GlobalText& text) {
  const OpenClipboardScope open(owner);
  ::EmptyClipboard();
  if (::SetClipboardData(CF_UNICODETEXT, text.Get()) == nullptr) {
    throw EOutOfMemory("Out of memory");
  }
  text.HandedOver();
}

}  // namespace

std::wstring ToWindowsText(std::string_view bytes) {
  std::wstring text(ClipboardLength(bytes), L'\0');
  WriteClipboardText(bytes, text.data());  // its closing NUL goes where std::wstring keeps one
  return text;
}

void PutOnClipboard(HWND owner, std::string_view bytes) {
  const std::size_t units = ClipboardLength(bytes) + 1;
  // The program's own memory is asked first: a copy that takes the last of it would leave the
  // program none to go on with.
  RefuseWithoutMemory(units * sizeof(wchar_t));
  GlobalText text(units);
  {
    const LockedGlobal<wchar_t> out(text.Get());
    if (out.Get() == nullptr) throw EOutOfMemory("Out of memory");
    WriteClipboardText(bytes, out.Get());
  }

  HandToClipboard(owner, text);
}

void PutOnClipboard(HWND owner, std::wstring_view windowsText) {
  RefuseWithoutMemory((windowsText.size() + 1) * sizeof(wchar_t));
  GlobalText text(windowsText.size() + 1);
  {
    const LockedGlobal<wchar_t> out(text.Get());
    if (out.Get() == nullptr) throw EOutOfMemory("Out of memory");
    std::copy(windowsText.begin(), windowsText.end(), out.Get());
    out.Get()[windowsText.size()] = L'\0';
  }
  HandToClipboard(owner, text);
}

std::string TextFromClipboard(HWND owner) {
  if (!ClipboardHoldsText()) return {};
  const OpenClipboardScope open(owner);
  HANDLE const data = ::GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return {};
  const LockedGlobal<const char16_t> units(data);
  if (units.Get() == nullptr) return {};
  // The text ends at its first NUL or at the end of its memory, whichever comes first.
  const std::u16string_view all(units.Get(), units.Size());
  const std::u16string_view text = all.substr(0, std::min(all.find(u'\0'), all.size()));
  return ReportingOutOfMemory([&] { return WithPairedLineBreaks(Utf16ToCp1252(text)); });
}

bool ClipboardHoldsText() {
  return ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
}
