/*
 * Runs a modal window from an empty dialog template and routes its messages to a subclass. Run
 * starts the dialog manager's loop; WM_INITDIALOG stores the object in the window and calls
 * OnCreate, whose AddControl and Track calls fill placed_ with rectangles at 96 pixels per inch.
 * ApplyDensity goes through that list again when the density changes. A control that cannot be
 * made leaves its error in failure_, which ends the dialog before it is shown and which Run
 * reports after the loop.
 */
#include "ui/win32/glue/ModalDialog.h"

#include "ui/win32/dialogs/ButtonPictures.h"
#include "ui/win32/dialogs/KindIcon.h"
#include "ui/win32/glue/DialogFont.h"
#include "ui/win32/glue/ScreenPlacement.h"
#include "ui/win32/glue/ToolkitText.h"
#include "ui/win32/glue/WindowFailure.h"
#include "ui/win32/glue/WindowIcon.h"
#include "ui/win32/progress/WaitCursor.h"

#include <cstdint>
#include <string>
#include <utility>

namespace dbs {

namespace {

// The dialog manager's template with no controls: they are made in code. Each string of the
// template (menu, class, title) is empty.
struct alignas(4) EmptyTemplate {
    // DLGTEMPLATE takes 18 bytes, so the three words follow it without a gap at offsets 18, 20 and
    // 22, where the dialog manager reads them. Their order and place must stay.
    DLGTEMPLATE head;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

std::wstring TextOfControl(HWND control) {
    // One more than the length, for the null that GetWindowTextW writes; the resize then cuts the
    // string to the characters really copied.
    std::wstring text(std::size_t(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(control, text.data(), int(text.size()))));
    return text;
}

bool IsPushButton(HWND control) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    if (lstrcmpiW(name, WC_BUTTONW) != 0)
        return false;
    // Check boxes, radio buttons and group boxes share the class "Button"; only the type bits of
    // the style tell push buttons from them.
    const auto type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

} // namespace

INT_PTR ModalDialog::Run(DWORD style) {
    EmptyTemplate dialog{};
    dialog.head.style = style | DS_MODALFRAME;
    HWND owner = GetActiveWindow();
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialog.head, owner,
                                                   Procedure, reinterpret_cast<LPARAM>(this));
    // With failure_ still 0, -1 means that the dialog itself could not be made. When a control
    // failed, failure_ already holds the error that counts.
    if (result == -1 && failure_ == 0)
        failure_ = GetLastError();
    if (failure_ == 0)
        return result;
    // A window that lacks a control is closed at once; the user hears why.
    ReportWindowFailure(failure_);
    return ResultCode(kResultCancel);
}

void ModalDialog::End(INT_PTR result) {
    // EndDialog only marks the dialog as ended: the window goes after the current message is
    // handled, so code after End still runs with a live window.
    EndDialog(window_, result);
}

HWND ModalDialog::AddControl(const wchar_t* windowClass, std::string_view cp1250Text, DWORD style,
                             Rect rect, int id, HFONT font, DWORD exStyle) {
    // The control gets the scaled rectangle, placed_ the unscaled one, so that rounding does not
    // add up over several density changes. At 144 pixels per inch a width of 75 becomes 113 here,
    // while 75 is kept.
    const Rect at = dpi_.Scale(rect);
    HWND control = CreateWindowExW(exStyle, windowClass, ToWindowText(cp1250Text).c_str(),
                                   style | WS_CHILD, at.left, at.top, at.width, at.height, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr) {
        // Only the first error is kept. A zero would read as success in Run, hence the substitute
        // code.
        if (failure_ == 0)
            failure_ = GetLastError() != 0 ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : font_.get()), FALSE);
    if (IsPushButton(control))
        buttons_.push_back(control);
    placed_.push_back({control, rect, font != nullptr, false});
    return control;
}

void ModalDialog::Track(HWND control, Rect rect) {
    if (control == nullptr) {
        if (failure_ == 0)
            failure_ = GetLastError() != 0 ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
        return;
    }
    // Not entered in buttons_: a click on a tracked push button goes to OnMessage, not to
    // OnButton.
    placed_.push_back({control, rect, false, false});
}

void ModalDialog::SizeByText(HWND control) {
    for (Placed& entry : placed_) {
        if (entry.control == control)
            entry.sizedByText = true;
    }
    FitToText(control);
}

Size ModalDialog::TextSize(const std::wstring& text, HFONT font) const {
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
    RECT measured{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing. An ampersand counts as the mark of an access key and
    // adds no width.
    DrawTextW(dc, text.c_str(), int(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    return {int(measured.right), int(measured.bottom)};
}

Size ModalDialog::TextSize(std::string_view cp1250, HFONT font) const {
    return TextSize(ToWindowText(cp1250), font);
}

void ModalDialog::FitToText(HWND control) {
    // The font is asked of the control, so WM_SETFONT must have reached it before this call.
    const Size text = TextSize(TextOfControl(control),
                               reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SetWindowPos(control, nullptr, 0, 0, text.width, text.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Changes only the record. The control moves when ApplyDensity goes through placed_, which it does
// right after OnDensityChanged.
void ModalDialog::Relocate(HWND control, Rect rect) {
    for (Placed& entry : placed_) {
        if (entry.control == control)
            entry.rect = rect;
    }
}

void ModalDialog::PlaceWindow(Size client) {
    client_ = client;
    SizeAndCentre(window_, client, dpi_);
}

// The order matters: dpi_ and font_ come first because OnDensityChanged may measure with them, and
// that call comes before the loop so that rectangles changed by Relocate and fonts set by the
// subclass are in use when the loop places and measures. Within the loop the font precedes
// FitToText for the same reason.
void ModalDialog::ApplyDensity(Dpi dpi) {
    dpi_ = dpi;
    font_ = CreateDialogFont(dpi_, false);
    SetWindowIcon(window_, dpi_);
    OnDensityChanged();
    for (const Placed& entry : placed_) {
        if (!entry.ownFont)
            SendMessageW(entry.control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        const Rect at = dpi_.Scale(entry.rect);
        SetWindowPos(entry.control, nullptr, at.left, at.top, at.width, at.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (entry.sizedByText)
            FitToText(entry.control);
    }
    for (Picture& entry : pictures_)
        entry.list = SetButtonPicture(entry.button, entry.picture, dpi_.Scale(kButtonPictureSize));
}

bool ModalDialog::AddKindIcon(MessageKind kind, Rect rect, int id) {
    icon_.reset(LoadKindIcon(kind));
    if (icon_ == nullptr)
        return false;
    HWND image = AddControl(WC_STATICW, "", WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL, rect, id);
    // The static control does not take ownership of the icon; icon_ holds it for as long as the
    // control shows it.
    SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(icon_.get()), 0);
    return true;
}

void ModalDialog::AddButtonPicture(HWND button, ButtonPicture picture) {
    // A button for which no picture was made is not recorded, so a density change does not try it
    // again.
    if (ImageList list = SetButtonPicture(button, picture, dpi_.Scale(kButtonPictureSize)))
        pictures_.push_back({button, picture, std::move(list)});
}

// False for null too, since AddControl enters only controls that were made; WM_COMMAND relies on
// this when the focus or lParam is null.
bool ModalDialog::IsOwnButton(HWND control) const {
    for (HWND button : buttons_) {
        if (button == control)
            return true;
    }
    return false;
}

void ModalDialog::PressIfAvailable(int id) {
    if (id == 0)
        return;
    HWND button = GetDlgItem(window_, id);
    // A key must not do what the mouse cannot: a hidden or disabled button ignores Enter and Esc.
    if (button != nullptr && IsWindowVisible(button) && IsWindowEnabled(button))
        OnButton(id);
}

bool ModalDialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR*) {
    return false;
}

INT_PTR CALLBACK ModalDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<ModalDialog*>(lParam);
        // From here on the other messages find the object. Window, density and font must be set
        // before OnCreate, because AddControl uses all three.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->window_ = window;
        self->dpi_ = DpiOf(window);
        self->font_ = CreateDialogFont(self->dpi_, false);
        SetWindowIcon(window, self->dpi_);
        // Enter on a control that is no button comes as IDOK, which no control carries.
        SendMessageW(window, DM_SETDEFID, IDOK, 0);
        self->OnCreate();
        if (self->failure_ != 0)
            EndDialog(window, -1);
        return FALSE; // OnCreate has set the focus
    }
    auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG have no object yet and get the default handling.
    if (self == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // lParam is 0 because no control has the id IDOK; a command from a real control carries
        // its handle.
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
        // BN_CLICKED is 0, as is the high word of a menu command, so the handle decides whether
        // this is a button's click.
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
        return TRUE;
    case WM_SETCURSOR:
        if (!SetLayerCursor())
            break;
        // The return value only says that the message was handled; its result, which keeps the
        // cursor from being set again, goes through DWLP_MSGRESULT.
        SetWindowLongPtrW(window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_DPICHANGED: {
        self->ApplyDensity(Dpi{HIWORD(wParam)});
        // The suggested rectangle's corner, and the size that the description gives the client
        // area at the new density.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // Read after ApplyDensity, since OnDensityChanged may have called SetClient. A client_ of
        // 400 by 300 gives 600 by 450 at 144 pixels per inch.
        const Size client = self->dpi_.Scale(self->client_);
        RECT outer{0, 0, client.width, client.height};
        AdjustFrameForDpi(&outer, DWORD(GetWindowLongPtrW(window, GWL_STYLE)),
                          DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)), self->dpi_);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, outer.right - outer.left,
                     outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
        // A frame that the system draws at another density than asked for (Wine keeps the
        // system's) leaves another client area: the outer size makes up the difference.
        RECT inner;
        GetClientRect(window, &inner);
        // If 600 pixels were wanted and the client area came out 596 wide, the outer width grows
        // by 4; a negative difference shrinks it.
        const int wider = client.width - int(inner.right - inner.left);
        const int higher = client.height - int(inner.bottom - inner.top);
        if (wider != 0 || higher != 0)
            SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + wider,
                         outer.bottom - outer.top + higher,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    }
    case WM_SYSCOLORCHANGE:
        // The common controls take the new colours only when told.
        for (const Placed& entry : self->placed_)
            SendMessageW(entry.control, WM_SYSCOLORCHANGE, 0, 0);
        // Leaves the switch rather than returning, so that OnMessage sees the change too.
        break;
    case WM_THEMECHANGED:
        InvalidateRect(window, nullptr, TRUE);
        break;
    default:
        break;
    }
    INT_PTR result = 0;
    if (self->OnMessage(message, wParam, lParam, &result)) {
        // A colour message answers with its brush; every other with DWLP_MSGRESULT.
        SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
        return result != 0 ? result : TRUE;
    }
    return FALSE;
}

} // namespace dbs
