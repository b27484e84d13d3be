#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class MemoView;
class AccessibleMemo;

// A memo as screen readers see it through Active Accessibility: an editable text called by the
// memo's name, whose value is the held text, a character for each byte through the code page.
// The memo's window hands it WM_GETOBJECT.
class MemoAccessibility {
 public:
  // `replace` puts a text a screen reader sets in place of the memo's whole text.
  MemoAccessibility(HWND window, std::string_view name, const MemoView& view,
                    std::function<void(std::string_view)> replace);
  ~MemoAccessibility();
  MemoAccessibility(const MemoAccessibility&) = delete;
  MemoAccessibility& operator=(const MemoAccessibility&) = delete;

  // The answer to WM_GETOBJECT, or none where the window's default one will do.
  std::optional<LRESULT> Answer(WPARAM wParam, LPARAM lParam);

  // Tells screen readers, when one listens, that the text changed.
  void TextChanged() const;

  const std::wstring& Name() const noexcept { return name_; }
  const MemoView& View() const noexcept { return view_; }
  void Replace(std::string_view text) const { replace_(text); }

 private:
  HWND window_;
  std::wstring name_;
  const MemoView& view_;
  std::function<void(std::string_view)> replace_;
  bool comReady_ = false;
  AccessibleMemo* object_ = nullptr;  // made when first asked for, one reference ours
};
