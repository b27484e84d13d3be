#include "classlib/forms/win32/ControlAccessible.h"

#include <commctrl.h>

#include <new>

#include "classlib/forms/win32/StandardAccessible.h"
#include "classlib/forms/win32/Win32Text.h"

// The control's object for Active Accessibility: its name and role are the control's own, the
// rest the system's standard answers. It outlives the control while a screen reader holds it,
// and then answers nothing.
class AccessibleControl final : public StandardAccessible {
 public:
  AccessibleControl(const ControlAccessibility& owner, IAccessible* standard)
      : StandardAccessible(standard), owner_(&owner) {}

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (owner_ == nullptr) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return StandardAccessible::get_accName(child, name);
    const std::wstring& own = owner_->Name();
    return GiveText(own.data(), static_cast<UINT>(own.size()), name);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    ::VariantInit(role);
    if (owner_ == nullptr) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return StandardAccessible::get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = owner_->Role();
    return S_OK;
  }

 private:
  void Disconnected() noexcept override { owner_ = nullptr; }

  const ControlAccessibility* owner_;
};

namespace {

// The subclass's id among others a control may have.
constexpr UINT_PTR kSubclassId = 0x4D5A;  // "MZ"

}  // namespace

ControlAccessibility::ControlAccessibility(HWND control, std::string_view name, LONG role)
    : control_(control), name_(ToWide(name)), role_(role) {
  // Screen readers reach the object through COM, in this thread's apartment.
  comReady_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  ::SetWindowSubclass(control_, Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

ControlAccessibility::~ControlAccessibility() {
  ::RemoveWindowSubclass(control_, Subclass, kSubclassId);
  if (object_ != nullptr) {
    object_->Disconnect();
    object_->Release();
  }
  if (comReady_) ::CoUninitialize();
}

LRESULT CALLBACK ControlAccessibility::Subclass(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR self) {
  if (message == WM_GETOBJECT) {
    if (const LRESULT answer =
            reinterpret_cast<ControlAccessibility*>(self)->Answer(wParam, lParam)) {
      return answer;
    }
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

LRESULT ControlAccessibility::Answer(WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
  if (object_ == nullptr) {
    IAccessible* const standard = StandardClientObject(control_);
    if (standard == nullptr) return 0;
    object_ = new (std::nothrow) AccessibleControl(*this, standard);
    if (object_ == nullptr) {
      standard->Release();
      return 0;
    }
  }
  const LRESULT answer = ::LresultFromObject(__uuidof(IAccessible), wParam, object_);
  return answer > 0 ? answer : 0;
}
