#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

// A window's client as a screen reader gets it through Active Accessibility, and keeps it, in
// this thread's COM apartment.
class AccessibleClient {
 public:
  explicit AccessibleClient(HWND window);
  ~AccessibleClient();
  AccessibleClient(const AccessibleClient&) = delete;
  AccessibleClient& operator=(const AccessibleClient&) = delete;

  // Empty, or 0, when the window has no such object or it does not answer.
  std::wstring Name() const;
  long Role() const;
  std::wstring Value() const;

 private:
  bool comReady_;
  IAccessible* object_ = nullptr;
};
