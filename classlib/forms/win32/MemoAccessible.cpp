#include "classlib/forms/win32/MemoAccessible.h"

#include <oleacc.h>

#include <new>
#include <utility>

#include "classlib/core/CodePage.h"
#include "classlib/core/MemoText.h"
#include "classlib/core/MemoView.h"
#include "classlib/forms/win32/Win32Text.h"

// Interfaces are named with __uuidof: the import library's IID_IAccessible links to a stub of
// code, not to the identifier.

namespace {

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Longer texts than a BSTR's byte count can hold are not handed over.
constexpr std::size_t kLongestValue = (std::size_t{1} << 30) - 1;

}  // namespace

// The memo's object for Active Accessibility: its name, role and value are the memo's own; where
// it is, its state and its place among the other windows are the system's standard answers for
// a window. It outlives the memo while a screen reader holds it, and then answers nothing.
class AccessibleMemo final : public IAccessible {
 public:
  AccessibleMemo(MemoAccessibility& owner, IAccessible* standard)
      : owner_(&owner), standard_(standard) {}

  // The memo is gone.
  void Disconnect() {
    owner_ = nullptr;
    if (standard_ != nullptr) standard_->Release();
    standard_ = nullptr;
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) {
      Disconnect();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch: screen readers call the interface itself, not through a type library.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // What is the memo's own.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (owner_ == nullptr) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    const std::wstring& own = owner_->Name();
    *name = ::SysAllocStringLen(own.data(), static_cast<UINT>(own.size()));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    ::VariantInit(role);
    if (owner_ == nullptr) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_TEXT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    if (owner_ == nullptr) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    const std::string_view text = owner_->View().Text();
    if (text.size() > kLongestValue) return E_OUTOFMEMORY;
    *value = ::SysAllocStringLen(nullptr, static_cast<UINT>(text.size()));
    if (*value == nullptr) return E_OUTOFMEMORY;
    for (std::size_t i = 0; i < text.size(); ++i) {
      (*value)[i] = static_cast<wchar_t>(Cp1252ToUnicode(static_cast<unsigned char>(text[i])));
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    if (owner_ == nullptr) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    try {
      const std::wstring_view given(value != nullptr ? value : L"",
                                    value != nullptr ? ::SysStringLen(value) : 0);
      owner_->Replace(WithPairedLineBreaks(FromWide(given)));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return owner_ == nullptr ? CO_E_OBJNOTCONNECTED : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
    if (child == nullptr) return E_POINTER;
    *child = nullptr;
    return E_INVALIDARG;
  }

  // What the system answers for any window.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const HRESULT result = standard_->get_accState(child, state);
    if (SUCCEEDED(result) && state->vt == VT_I4) state->lVal |= STATE_SYSTEM_FOCUSABLE;
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->accDoDefaultAction(child);
  }

 private:
  ~AccessibleMemo() = default;

  LONG references_ = 1;
  MemoAccessibility* owner_;
  IAccessible* standard_;
};

MemoAccessibility::MemoAccessibility(HWND window, std::string_view name, const MemoView& view,
                                     std::function<void(std::string_view)> replace)
    : window_(window), name_(ToWide(name)), view_(view), replace_(std::move(replace)) {
  // Screen readers reach the memo's object through COM, in this thread's apartment.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  comReady_ = SUCCEEDED(com);
}

MemoAccessibility::~MemoAccessibility() {
  if (object_ != nullptr) {
    object_->Disconnect();
    object_->Release();
  }
  if (comReady_) ::CoUninitialize();
}

std::optional<LRESULT> MemoAccessibility::Answer(WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return std::nullopt;
  if (object_ == nullptr) {
    IAccessible* standard = nullptr;
    if (FAILED(::CreateStdAccessibleObject(window_, OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&standard)))) {
      return std::nullopt;
    }
    object_ = new (std::nothrow) AccessibleMemo(*this, standard);
    if (object_ == nullptr) {
      standard->Release();
      return std::nullopt;
    }
  }
  return ::LresultFromObject(__uuidof(IAccessible), wParam, object_);
}

void MemoAccessibility::TextChanged() const {
  ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}
