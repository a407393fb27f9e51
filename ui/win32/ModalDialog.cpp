/*
 * Runs a modal dialog whose controls are made in code. Run opens an empty template and passes the
 * object along; on WM_INITDIALOG, Procedure stores that pointer in the window, sets window_, dpi_
 * and font_, and only then calls OnCreate, where AddControl can be used. Later messages find the
 * object through the stored pointer. Clicks, Enter and Esc all end in OnButton, the close box in
 * OnClose, and what is left goes to OnMessage. End gives Run its result.
 */
#include "ui/win32/ModalDialog.h"

#include "ui/win32/KindIcon.h"
#include "ui/win32/WindowIcon.h"
#include "ui/win32/WindowText.h"
#include "ui/win32/progress/WaitCursor.h"

#include <cstdint>

namespace dbs {

namespace {

// The dialog manager's template with no controls: they are made in code. Each string of the
// template (menu, class, title) is empty.
struct alignas(4) EmptyTemplate {
    // The dialog manager reads the three words straight after the header, so the order of the
    // members counts, and it requires the template to be aligned to four bytes.
    DLGTEMPLATE head;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

// Check boxes, radio buttons and group boxes are of the class "Button" too, so the type bits of
// the style decide.
bool IsPushButton(HWND control) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    if (lstrcmpiW(name, WC_BUTTONW) != 0)
        return false;
    const auto type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

} // namespace

// The controls draw with this font and icon without owning them, so both live as long as the
// object.
ModalDialog::~ModalDialog() {
    if (font_ != nullptr)
        DeleteObject(font_);
    if (icon_ != nullptr)
        DestroyIcon(icon_);
}

INT_PTR ModalDialog::Run(DWORD style) {
    EmptyTemplate dialog{};
    // The style must not contain DS_SETFONT: the template ends after the empty title and has no
    // font data.
    dialog.head.style = style | DS_MODALFRAME;
    HWND owner = GetActiveWindow();
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialog.head, owner, Procedure,
                                   reinterpret_cast<LPARAM>(this));
}

// EndDialog only marks the dialog as ended; it closes once the current message has been handled.
void ModalDialog::End(INT_PTR result) {
    EndDialog(window_, result);
}

// The rect is given at 96 pixels per inch and scaled here. A null font means the dialog's own.
// Push buttons are also recorded in buttons_, without which their clicks and Enter would not reach
// OnButton.
HWND ModalDialog::AddControl(const wchar_t* windowClass, std::string_view cp1250Text, DWORD style,
                             Rect rect, int id, HFONT font, DWORD exStyle) {
    const Rect at = dpi_.Scale(rect);
    HWND control = CreateWindowExW(exStyle, windowClass, ToWindowText(cp1250Text).c_str(),
                                   style | WS_CHILD, at.left, at.top, at.width, at.height, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : font_), FALSE);
    if (IsPushButton(control))
        buttons_.push_back(control);
    return control;
}

// Returns false, with no control made, when there is no icon for the kind.
bool ModalDialog::AddKindIcon(MessageKind kind, Rect rect, int id) {
    icon_ = LoadKindIcon(kind);
    if (icon_ == nullptr)
        return false;
    HWND image = AddControl(WC_STATICW, "", WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL, rect, id);
    SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
    return true;
}

bool ModalDialog::IsOwnButton(HWND control) const {
    for (HWND button : buttons_) {
        if (button == control)
            return true;
    }
    return false;
}

// An id of 0 stands for no button. A hidden or disabled button is not pressed from the keyboard
// either.
void ModalDialog::PressIfAvailable(int id) {
    if (id == 0)
        return;
    HWND button = GetDlgItem(window_, id);
    if (button != nullptr && IsWindowVisible(button) && IsWindowEnabled(button))
        OnButton(id);
}

bool ModalDialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR*) {
    return false;
}

INT_PTR CALLBACK ModalDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<ModalDialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->window_ = window;
        self->dpi_ = DpiOf(window);
        self->font_ = CreateDialogFont(self->dpi_, false);
        SetWindowIcon(window);
        // Enter on a control that is no button comes as IDOK, which no control carries.
        SendMessageW(window, DM_SETDEFID, IDOK, 0);
        self->OnCreate();
        return FALSE; // OnCreate has set the focus
    }
    auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    // Messages can arrive before WM_INITDIALOG has stored the pointer.
    if (self == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // A click carries the button's handle in lParam; zero here means that the command came
        // from the keyboard.
        if (id == IDOK && lParam == 0) {
            // Enter: the focused button, else the default button.
            HWND focus = GetFocus();
            if (self->IsOwnButton(focus))
                self->PressIfAvailable(GetDlgCtrlID(focus));
            else
                self->PressIfAvailable(self->defaultId_);
            return TRUE;
        }
        if (id == IDCANCEL && lParam == 0) {
            self->PressIfAvailable(self->cancelId_); // Esc
            return TRUE;
        }
        if (HIWORD(wParam) == BN_CLICKED && self->IsOwnButton(reinterpret_cast<HWND>(lParam))) {
            self->OnButton(id);
            return TRUE;
        }
        break;
    }
    case WM_CLOSE:
        // While an operation has disabled the window its close box is refused.
        if (IsWindowEnabled(window))
            self->OnClose();
        // TRUE keeps the default handling away, which would turn the close into an IDCANCEL
        // command.
        return TRUE;
    case WM_SETCURSOR:
        if (!SetLayerCursor())
            break;
        // A result of TRUE ends the handling of the cursor; otherwise the default one would be set
        // over it.
        SetWindowLongPtrW(window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    default:
        break;
    }
    INT_PTR result = 0;
    if (self->OnMessage(message, wParam, lParam, &result)) {
        // A colour message answers with its brush; every other with DWLP_MSGRESULT.
        SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
        // A handled message whose answer is 0 must still return TRUE, or the dialog manager would
        // process it as well.
        return result != 0 ? result : TRUE;
    }
    return FALSE;
}

} // namespace dbs
