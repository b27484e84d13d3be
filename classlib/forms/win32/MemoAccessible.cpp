/*
 * Answers a memo window's WM_GETOBJECT with an accessible object whose name, role and value come
 * from the memo, while its other answers come from the system's standard client object for that
 * window. Answer makes the AccessibleMemo on the first request for the client object, keeps one
 * reference to it and hands it out on each later request. A value set by a screen reader goes back
 * through the owner's replace callback, and TextChanged raises the value-change event. On
 * destruction the owner disconnects the object, releases its reference and undoes its own COM
 * initialization.
 */
#include "classlib/forms/win32/MemoAccessible.h"

#include <new>
#include <utility>

#include "classlib/core/CodePage.h"
#include "classlib/core/MemoText.h"
#include "classlib/core/MemoView.h"
#include "classlib/forms/win32/StandardAccessible.h"
#include "classlib/forms/win32/Win32Text.h"

namespace {

// Longer texts than a BSTR's byte count can hold are not handed over.
constexpr std::size_t kLongestValue = (std::size_t{1} << 30) - 1;

}  // namespace

// The memo's object for Active Accessibility: its name, role and value are the memo's own; the
// rest is the system's standard answers for a window. It outlives the memo while a screen
// reader holds it, and then answers nothing.
class AccessibleMemo final : public StandardAccessible {
 public:
  AccessibleMemo(MemoAccessibility& owner, IAccessible* standard)
      : StandardAccessible(standard), owner_(&owner) {}

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (owner_ == nullptr) return CO_E_OBJNOTCONNECTED;
    // The object has no children, since get_accChildCount gives 0, so only the object itself has a
    // name.
    if (!IsSelf(child)) return E_INVALIDARG;
    const std::wstring& own = owner_->Name();
    return GiveText(own.data(), static_cast<UINT>(own.size()), name);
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
      // A null BSTR counts as an empty text, which empties the memo; any text replaces the whole
      // memo once its line breaks are made pairs.
      const std::wstring_view given(value != nullptr ? value : L"",
                                    value != nullptr ? ::SysStringLen(value) : 0);
      owner_->Replace(WithPairedLineBreaks(FromWide(given)));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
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
  // A window of our own class: the system cannot tell that it takes the focus.
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const HRESULT result = StandardAccessible::get_accState(child, state);
    // The focusable flag is added only when the standard answer succeeded and gave its state as a
    // VT_I4.
    if (SUCCEEDED(result) && state->vt == VT_I4) state->lVal |= STATE_SYSTEM_FOCUSABLE;
    return result;
  }

 private:
  void Disconnected() noexcept override { owner_ = nullptr; }

  MemoAccessibility* owner_;
};

MemoAccessibility::MemoAccessibility(HWND window, std::string_view name, const MemoView& view,
                                     std::function<void(std::string_view)> replace)
    : window_(window), name_(ToWide(name)), view_(view), replace_(std::move(replace)) {
  // Screen readers reach the memo's object through COM, in this thread's apartment.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // Any success, S_FALSE included, is noted, so that the destructor's CoUninitialize balances only
  // an initialization that counted.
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
  // Requests for any other object return none, so the window's default handling answers them.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return std::nullopt;
  if (object_ == nullptr) {
    IAccessible* const standard = StandardClientObject(window_);
    if (standard == nullptr) return std::nullopt;
    object_ = new (std::nothrow) AccessibleMemo(*this, standard);
    // If allocation fails, the standard object's reference is given back, and the next request
    // tries again.
    if (object_ == nullptr) {
      standard->Release();
      return std::nullopt;
    }
  }
  // LresultFromObject takes its own reference for the caller, while object_ keeps ours until the
  // owner goes.
  return ::LresultFromObject(__uuidof(IAccessible), wParam, object_);
}

void MemoAccessibility::TextChanged() const {
  ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}
