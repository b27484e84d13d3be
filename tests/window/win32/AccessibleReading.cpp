/*
 * Wraps a window's IAccessible client object. The constructor joins a single-threaded COM
 * apartment and fetches the object. The destructor releases it, and leaves the apartment only if
 * joining succeeded. Each getter asks the object about itself.
 */
#include "AccessibleReading.h"

AccessibleClient::AccessibleClient(HWND window)
    : comReady_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
  if (FAILED(::AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object_)))) {
    // A failed call may leave the pointer set, so it is cleared, and every getter then answers
    // empty or 0.
    object_ = nullptr;
  }
}

AccessibleClient::~AccessibleClient() {
  if (object_ != nullptr) object_->Release();
  if (comReady_) ::CoUninitialize();
}

namespace {

VARIANT Self() {
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

std::wstring TakeText(HRESULT result, BSTR text) {
  std::wstring taken;
  if (SUCCEEDED(result) && text != nullptr) taken.assign(text, ::SysStringLen(text));
  ::SysFreeString(text);
  return taken;
}

}  // namespace

std::wstring AccessibleClient::Name() const {
  if (object_ == nullptr) return {};
  BSTR text = nullptr;
  const HRESULT result = object_->get_accName(Self(), &text);
  return TakeText(result, text);
}

long AccessibleClient::Role() const {
  VARIANT role{};
  // A role of any variant type but a 4-byte integer counts as no answer.
  if (object_ == nullptr || FAILED(object_->get_accRole(Self(), &role)) || role.vt != VT_I4) return 0;
  return role.lVal;
}

std::wstring AccessibleClient::Value() const {
  if (object_ == nullptr) return {};
  BSTR text = nullptr;
  const HRESULT result = object_->get_accValue(Self(), &text);
  return TakeText(result, text);
}
