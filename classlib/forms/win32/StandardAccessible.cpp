/*
 * Forwards each IAccessible call to the system's standard object for a window's client while it is
 * connected, and answers CO_E_OBJNOTCONNECTED once Disconnect has let it go. StandardClientObject
 * makes that standard object, and the constructor takes over its reference. References are counted
 * with interlocked operations, and the Release that reaches zero disconnects and deletes the
 * object. QueryInterface hands out one pointer for IUnknown, IDispatch and IAccessible.
 */
#include "classlib/forms/win32/StandardAccessible.h"

// Interfaces are named with __uuidof: the import library's IID_IAccessible links to a stub of
// code, not to the identifier.

void StandardAccessible::Disconnect() noexcept {
  // Runs first, while standard_ is still set, so a derived class lets go of its own holdings while
  // Connected() still answers true.
  Disconnected();
  // Drops the one reference taken over in the constructor. A second call finds null and releases
  // nothing, though Disconnected runs again.
  if (standard_ != nullptr) standard_->Release();
  standard_ = nullptr;
}

HRESULT StandardAccessible::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  // All three identities give the same pointer. IAccessible derives from IDispatch, which derives
  // from IUnknown, so one vtable serves every request.
  if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
      IsEqualIID(id, __uuidof(IAccessible))) {
    *object = static_cast<IAccessible*>(this);
    // The caller gets its own reference and must Release it.
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG StandardAccessible::AddRef() {
  // The interlocked increment keeps the count right when AddRef and Release run at once.
  return static_cast<ULONG>(::InterlockedIncrement(&references_));
}

ULONG StandardAccessible::Release() {
  // Only the call that brings the count to zero sees 0, so the object is deleted once.
  const LONG left = ::InterlockedDecrement(&references_);
  if (left == 0) {
    Disconnect();
    // The destructor is virtual, so the derived part is destroyed too.
    delete this;
  }
  // Uses only the local copy, because the members may already be gone.
  return static_cast<ULONG>(left);
}

HRESULT StandardAccessible::GetTypeInfoCount(UINT* count) {
  // A count of 0 tells clients that no type information exists, so they have no reason to call
  // GetTypeInfo.
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT StandardAccessible::GiveText(const wchar_t* text, UINT length, BSTR* out) noexcept {
  *out = ::SysAllocStringLen(text, length);
  // SysAllocStringLen gives null only when it cannot allocate.
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT StandardAccessible::get_accParent(IDispatch** parent) {
  // Each forwarder passes its arguments on unchanged. While disconnected it returns
  // CO_E_OBJNOTCONNECTED and leaves the out parameters untouched.
  return Ask(&IAccessible::get_accParent, parent);
}
HRESULT StandardAccessible::get_accChildCount(LONG* count) {
  return Ask(&IAccessible::get_accChildCount, count);
}
HRESULT StandardAccessible::get_accChild(VARIANT child, IDispatch** object) {
  return Ask(&IAccessible::get_accChild, child, object);
}
HRESULT StandardAccessible::get_accName(VARIANT child, BSTR* name) {
  return Ask(&IAccessible::get_accName, child, name);
}
HRESULT StandardAccessible::get_accValue(VARIANT child, BSTR* value) {
  return Ask(&IAccessible::get_accValue, child, value);
}
HRESULT StandardAccessible::get_accDescription(VARIANT child, BSTR* description) {
  return Ask(&IAccessible::get_accDescription, child, description);
}
HRESULT StandardAccessible::get_accRole(VARIANT child, VARIANT* role) {
  return Ask(&IAccessible::get_accRole, child, role);
}
HRESULT StandardAccessible::get_accState(VARIANT child, VARIANT* state) {
  return Ask(&IAccessible::get_accState, child, state);
}
HRESULT StandardAccessible::get_accHelp(VARIANT child, BSTR* help) {
  return Ask(&IAccessible::get_accHelp, child, help);
}
HRESULT StandardAccessible::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
  return Ask(&IAccessible::get_accHelpTopic, file, child, topic);
}
HRESULT StandardAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  return Ask(&IAccessible::get_accKeyboardShortcut, child, shortcut);
}
HRESULT StandardAccessible::get_accFocus(VARIANT* focus) {
  return Ask(&IAccessible::get_accFocus, focus);
}
HRESULT StandardAccessible::get_accSelection(VARIANT* selection) {
  return Ask(&IAccessible::get_accSelection, selection);
}
HRESULT StandardAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  return Ask(&IAccessible::get_accDefaultAction, child, action);
}
HRESULT StandardAccessible::accSelect(LONG flags, VARIANT child) {
  return Ask(&IAccessible::accSelect, flags, child);
}
HRESULT StandardAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) {
  return Ask(&IAccessible::accLocation, left, top, width, height, child);
}
HRESULT StandardAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  return Ask(&IAccessible::accNavigate, direction, start, end);
}
HRESULT StandardAccessible::accHitTest(LONG left, LONG top, VARIANT* child) {
  return Ask(&IAccessible::accHitTest, left, top, child);
}
HRESULT StandardAccessible::accDoDefaultAction(VARIANT child) {
  return Ask(&IAccessible::accDoDefaultAction, child);
}
HRESULT StandardAccessible::put_accValue(VARIANT child, BSTR value) {
  return Ask(&IAccessible::put_accValue, child, value);
}

IAccessible* StandardClientObject(HWND window) noexcept {
  IAccessible* standard = nullptr;
  // On success the standard object arrives with one reference, which the caller owns.
  if (FAILED(::CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))) {
    return nullptr;
  }
  return standard;
}
