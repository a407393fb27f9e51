/*
 * Makes buttons, labels and spin arrows tell screen readers their role and default state.
 * AnswerReadersForControls hooks window creation on the calling thread; the hook subclasses each
 * control of those kinds, and the subclass answers WM_GETOBJECT with a CompletedProxy. That object
 * wraps the system's proxy, corrects the role, state and name, and forwards the other calls
 * unchanged. When any step of the answer fails, the message goes on to the control's own handling.
 */
#include "ui/win32/glue/AccessibleControls.h"

#include <atomic>

#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <oleacc.h>

namespace dbs {

namespace {

// SetWindowSubclass and RemoveWindowSubclass identify the subclass by procedure and id together,
// so both must use this value.
constexpr UINT_PTR kSubclassId = 1;

// Compares without regard to case, as Windows treats class names. A name longer than the buffer is
// cut to 31 characters, which cannot match the shorter names asked for here.
bool HasClass(HWND control, const wchar_t* name) {
    wchar_t found[32] = {};
    GetClassNameW(control, found, 32);
    return lstrcmpiW(found, name) == 0;
}

// Decides which controls get the subclass; RoleOf must know the same classes, or a control would
// be wrapped without gaining a role.
bool IsOwnKind(HWND control) {
    return HasClass(control, WC_BUTTONW) || HasClass(control, WC_STATICW) ||
           HasClass(control, UPDOWN_CLASSW);
}

// The role that Windows' own proxies give the control; 0 for one of another kind.
long RoleOf(HWND control) {
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    if (HasClass(control, WC_BUTTONW)) {
        // The button types are numbers in the low bits, not separate flags, so they are compared
        // only after masking.
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            return ROLE_SYSTEM_PUSHBUTTON;
        case BS_GROUPBOX:
            return ROLE_SYSTEM_GROUPING;
        // Check boxes, radio buttons and other types keep the role that the proxy gives.
        default:
            return 0;
        }
    }
    if (HasClass(control, WC_STATICW))
        return (style & SS_TYPEMASK) == SS_ICON ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_STATICTEXT;
    if (HasClass(control, UPDOWN_CLASSW))
        return ROLE_SYSTEM_SPINBUTTON;
    return 0;
}

// True for the control itself, as opposed to a numbered part of it such as a single spin arrow.
// The corrections below apply only then.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's proxy of a control, with the role and the default state that it may lack.
class CompletedProxy final : public IAccessible {
public:
    // Takes over the caller's reference to the proxy and releases it in the destructor. The new
    // object itself starts with one reference, which belongs to its creator.
    CompletedProxy(HWND control, IAccessible* proxy) : control_(control), proxy_(proxy) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        // Only the interfaces that this class implements are given out. Handing on another one
        // from the proxy would let the caller leave this wrapper.
        if (id != IID_IUnknown && id != IID_IDispatch && id != IID_IAccessible) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IAccessible*>(this);
        // COM counts the pointer just handed out as a new reference, which the receiver releases.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the member is gone after the delete.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // Read from the control's style on each request, so a style changed after creation is
        // respected. Zero hands the question to the proxy.
        const long own = IsSelf(child) ? RoleOf(control_) : 0;
        if (own == 0)
            return proxy_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = own;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        // The proxy answers first and the default flag is only added to its bits: a state of
        // 0x100000 (focusable) becomes 0x100100.
        const HRESULT result = proxy_->get_accState(child, state);
        // The dialog manager moves BS_DEFPUSHBUTTON between buttons as the focus moves, so the
        // style is looked up at the time of the question.
        const bool isDefault =
            HasClass(control_, WC_BUTTONW) &&
            (GetWindowLongPtrW(control_, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (SUCCEEDED(result) && IsSelf(child) && state->vt == VT_I4 && isDefault)
            state->lVal |= STATE_SYSTEM_DEFAULT;
        return result;
    }

    // Spin arrows are named as the edit they step, which is named by its label.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        const HRESULT result = proxy_->get_accName(child, name);
        // S_FALSE is the proxy's answer when there is no name; a name that it found, or a real
        // error, is passed on as it is.
        if (result != S_FALSE || !IsSelf(child) || !HasClass(control_, UPDOWN_CLASSW))
            return result;
        // The buddy is the edit that the arrows step. Without one, the proxy's first answer
        // stands.
        HWND edit = reinterpret_cast<HWND>(SendMessageW(control_, UDM_GETBUDDY, 0, 0));
        IAccessible* editProxy = nullptr;
        if (edit == nullptr ||
            FAILED(CreateStdAccessibleObject(edit, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&editProxy))))
            return result;
        // The child is CHILDID_SELF at this point, so it means the edit itself here.
        const HRESULT named = editProxy->get_accName(child, name);
        // The edit's proxy was needed for this one question; the name string belongs to the caller
        // and outlives it.
        editProxy->Release();
        return named;
    }

    // The rest is the proxy's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return proxy_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return proxy_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return proxy_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrongArgument) override {
        return proxy_->Invoke(member, id, locale, flags, parameters, result, exception,
                              wrongArgument);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return proxy_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return proxy_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return proxy_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return proxy_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return proxy_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return proxy_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return proxy_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return proxy_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return proxy_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return proxy_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return proxy_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return proxy_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return proxy_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return proxy_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return proxy_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return proxy_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return proxy_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return proxy_->put_accValue(child, value);
    }

private:
    // Private, so that the object can live only on the heap and end only through Release.
    ~CompletedProxy() { proxy_->Release(); }

    // Atomic, so that counting stays correct if references are taken and dropped on different
    // threads.
    std::atomic<ULONG> references_{1};
    HWND control_;
    IAccessible* proxy_;
};

LRESULT CALLBACK AnswerReader(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
    // Both sides are cut to 32 bits because OBJID_CLIENT is negative: in a 64-bit lParam it may
    // arrive with or without the sign extended, as 0xFFFFFFFFFFFFFFFC or 0xFFFFFFFC.
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
        IAccessible* proxy = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                                reinterpret_cast<void**>(&proxy)))) {
            // From here the wrapper owns the proxy, so only the wrapper is released below.
            auto* completed = new CompletedProxy(control, proxy);
            const LRESULT result = LresultFromObject(IID_IAccessible, wParam, completed);
            // LresultFromObject holds its own reference for the reader. This drops the creator's,
            // and if the call failed it frees the wrapper and the proxy.
            completed->Release();
            // Else the reader makes the system's proxy itself.
            if (result > 0)
                return result;
        }
    }
    // The last message that a window gets; the subclass has to be removed before the window is
    // gone, and the message still travels on below.
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(control, AnswerReader, kSubclassId);
    return DefSubclassProc(control, message, wParam, lParam);
}

// Every window that the thread makes passes here first.
LRESULT CALLBACK OnWindowMade(int code, WPARAM wParam, LPARAM lParam) {
    // The window exists already at this point, so its class can be read, but it has not yet
    // received WM_CREATE.
    if (code == HCBT_CREATEWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (IsOwnKind(window))
            SetWindowSubclass(window, AnswerReader, kSubclassId, 0);
    }
    // The next hook's answer is returned as it is, since a nonzero value for HCBT_CREATEWND would
    // stop the window from being made.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// Call it on the thread that makes the windows, before making them: the hook covers this thread
// alone, and controls made earlier are not subclassed. Both results are ignored, so a failure
// leaves the windows working as before.
void AnswerReadersForControls() {
    // Without them a reader still gets the system's proxies.
    (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)SetWindowsHookExW(WH_CBT, OnWindowMade, nullptr, GetCurrentThreadId());
}

} // namespace dbs
