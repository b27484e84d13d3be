#pragma once

#include <windows.h>

#include <string>
#include <string_view>

class AccessibleControl;

// A system control (a button, a single-line box) as screen readers see it through Active
// Accessibility: called by the control's name, of the role given, and the system's standard
// answers for the rest (its value, state, place, default action). The system would call a
// control by its text, or by a label before it; the name a user gave it in the design is what
// the window on other systems gives too. It answers the control's WM_GETOBJECT from a subclass
// of the control's window, for as long as it lives.
class ControlAccessibility {
 public:
  ControlAccessibility(HWND control, std::string_view name, LONG role);
  ~ControlAccessibility();
  ControlAccessibility(const ControlAccessibility&) = delete;
  ControlAccessibility& operator=(const ControlAccessibility&) = delete;

  const std::wstring& Name() const noexcept { return name_; }
  LONG Role() const noexcept { return role_; }

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);
  // The answer to WM_GETOBJECT; 0 where the window's default one will do.
  LRESULT Answer(WPARAM wParam, LPARAM lParam);

  HWND control_;
  std::wstring name_;
  LONG role_;
  bool comReady_ = false;
  AccessibleControl* object_ = nullptr;  // made when first asked for, one reference ours
};
