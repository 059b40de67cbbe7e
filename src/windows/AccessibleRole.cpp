/*
 * Tells a screen reader a chosen role for a window. GiveAccessibleRole subclasses the window so a
 * WM_GETOBJECT for its client area goes to AnswerWithRole, which loads oleacc.dll from the system
 * folder, makes the system's standard object for the client area, wraps it in RoleOverride and
 * returns what LresultFromObject makes of the wrapper. The wrapper answers the role of the window
 * itself and forwards every other call to the system's object. A zero answer at any step leaves
 * the message to the default procedure, so the system's plain object is used.
 */
#include "windows/AccessibleRole.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>
#include <utility>

#include "platform/win32/Win32Handles.h"

namespace kl::win32 {
namespace {

using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

// The system's object for a window's client area, telling another role;
// every other question goes to the system's object. It holds the library
// that made that object for as long as it lives.
class RoleOverride final : public IAccessible {
public:
    // Takes over the library handle and the system object that AnswerWithRole created.
    RoleOverride(ModuleHandle library, IAccessible* system, LONG role)
        : library_(std::move(library)), system_(system), role_(role) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        // All three interfaces are answered by this same object, since IAccessible derives from
        // IDispatch and IDispatch from IUnknown.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count starts at 1 for the creator; AnswerWithRole drops that reference once
    // LresultFromObject holds its own, so the wrapper lives as long as the client keeps it.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        // The destructor is private, so only this last Release can delete the object.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        // Only the window itself gets the given role; its children, such as a list's items, keep
        // the role the system gives them.
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return system_.Get()->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = role_;
        return S_OK;
    }

    // The rest as the system answers it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return S()->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return S()->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return S()->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override {
        return S()->Invoke(id, iid, locale, flags, parameters, result, exception, badArgument);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return S()->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return S()->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return S()->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override { return S()->get_accName(child, name); }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return S()->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return S()->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return S()->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return S()->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return S()->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return S()->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return S()->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return S()->get_accSelection(children); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return S()->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override { return S()->accSelect(how, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return S()->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return S()->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return S()->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return S()->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return S()->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return S()->put_accValue(child, value);
    }

private:
    // Private, so the object cannot live on the stack or be deleted past its reference count.
    ~RoleOverride() = default;
    IAccessible* S() const { return system_.Get(); }

    // Declared first, gone last: the system's object is released before its library.
    ModuleHandle library_;
    ComPtr<IAccessible> system_;
    LONG role_;
    // One reference, owned by whoever called new.
    LONG references_ = 1;
};

// Loads the library by its full path in the system folder rather than by its bare name. A failed
// or truncated folder lookup, n of zero or of MAX_PATH or more, returns an empty handle and
// AnswerWithRole then answers 0.
ModuleHandle LoadAccessibilityLibrary() {
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return ModuleHandle();
    return ModuleHandle(LoadLibraryW((std::wstring(folder, n) + L"\\oleacc.dll").c_str()));
}

// The role travels in the subclass's reference data; a zero answer falls through to
// DefSubclassProc, which lets the system answer.
LRESULT CALLBACK RoleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR role) {
    if (message == WM_GETOBJECT)
        if (const LRESULT answer = AnswerWithRole(window, wParam, lParam, static_cast<LONG>(role))) return answer;
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void GiveAccessibleRole(HWND window, LONG role) {
    // Subclass id 0 with this procedure: calling it again on the same window replaces the role
    // instead of stacking a second subclass.
    SetWindowSubclass(window, RoleProcedure, 0, static_cast<DWORD_PTR>(role));
}

LRESULT AnswerWithRole(HWND window, WPARAM flags, LPARAM objectId, LONG role) {
    // Compared as LONG because OBJID_CLIENT is negative and a 64-bit LPARAM may carry it without
    // sign extension; any other object, such as the window frame, goes to the system.
    if (static_cast<LONG>(objectId) != OBJID_CLIENT) return 0;
    ModuleHandle library = LoadAccessibilityLibrary();
    if (!library.Get()) return 0;
    // Both functions are found at run time, so the program does not load the library until a
    // reader asks.
    const auto create = reinterpret_cast<CreateStdAccessibleObjectFunction>(
        reinterpret_cast<void*>(GetProcAddress(library.Get(), "CreateStdAccessibleObject")));
    const auto answer = reinterpret_cast<LresultFromObjectFunction>(
        reinterpret_cast<void*>(GetProcAddress(library.Get(), "LresultFromObject")));
    IAccessible* system = nullptr;
    // Any missing function or failed creation answers 0 and the system's own object is used.
    if (!create || !answer ||
        FAILED(create(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&system))) || !system)
        return 0;
    // The library moves into the wrapper, so returning from here does not unload it while the
    // object lives.
    auto* object = new RoleOverride(std::move(library), system, role);
    const LRESULT result = answer(IID_IAccessible, flags, static_cast<IAccessible*>(object));
    // Drops the creator's reference; if LresultFromObject took none, this deletes the wrapper,
    // releasing the system object and then the library.
    object->Release();
    // A negative result is a failed HRESULT; 0 lets the default procedure answer instead.
    return result > 0 ? result : 0;
}

}  // namespace kl::win32
