/*
 * Shows the progress window with its optional "&Storno" button while an operation runs.
 * SQLOknoProgress opens and closes the single TSQLOkno held in SQLOkno, disabling the thread's
 * other windows for that time. The window is made hidden; ShowAndRepaint centres and shows it,
 * OfferStorno makes it taller and reveals the button, and Procedure turns a press into
 * BitBtn_StornoClick. Repaints are forced at once, so the text appears even when the operation
 * handles no messages.
 */
#include "ui/win32/progress/SQLOkno.h"

#include "ui/LocalizedDialog.h"
#include "ui/PictureShapes.h"
#include "ui/ProgressWindowLayout.h"
#include "ui/SettingsWindowLayout.h"
#include "ui/win32/dialogs/ButtonPictures.h"
#include "ui/win32/glue/DialogFont.h"
#include "ui/win32/glue/GeometryConversion.h"
#include "ui/win32/glue/ScreenPlacement.h"
#include "ui/win32/glue/ToolkitText.h"
#include "ui/win32/glue/WindowFailure.h"
#include "ui/win32/glue/WindowIcon.h"
#include "ui/win32/progress/WaitCursor.h"
#include "ui/win32/progress/WindowMessageLoop.h"

#include <commctrl.h>

namespace dbs {

// Null unless a progress window is open; OpenSurface sets it and CloseSurface clears it.
TSQLOkno* SQLOkno = nullptr;

namespace {

constexpr wchar_t kWindowClass[] = L"dbsettings.SQLOkno";
// Must differ from IDOK and IDCANCEL, which the keyboard handling sends as commands of their own.
constexpr int kStornoId = 100;

void RegisterWindowClass(WNDPROC procedure) {
    // The static runs the registration once, at the first window; a procedure passed later has no
    // effect. If it fails, creating the window fails too and the constructor reports it.
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

Rect ScreenRectOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return ToRect(r);
}

// The progress operations on the one progress window of the program.
class SQLOknoProgress final : public LeveledProgress {
public:
    void ShowCursor(TCursor cursor) override { ShowScreenCursor(cursor); }

private:
    ProgressSurface* OpenSurface() override {
        SQLOkno = new TSQLOkno;
        // The window must exist first, so that it can be left out of the search. The list of
        // disabled windows is kept in it until CloseSurface.
        SQLOkno->DisabledWindows = DisableOtherWindows(SQLOkno->Window());
        return SQLOkno;
    }
    ProgressSurface* Surface() const override { return SQLOkno; }
    void CloseSurface() override {
        // Enabled before this window goes, so that the system activates them again.
        std::vector<DisabledWindow> disabled = std::move(SQLOkno->DisabledWindows);
        // The list was moved out because deleting the window destroys its members.
        // EnableWindowsAgain then enables the same windows once more, without effect, and gives
        // the focus back, which must wait until this window is gone.
        for (const DisabledWindow& entry : disabled)
            EnableWindow(entry.window, TRUE);
        delete SQLOkno;
        SQLOkno = nullptr;
        EnableWindowsAgain(disabled);
    }
};

} // namespace

TSQLOkno::TSQLOkno() {
    RegisterWindowClass(Procedure);
    // Owned by the window that was active, so that it stands above it.
    window_ = CreateWindowExW(0, kWindowClass, L"SQL", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                              kProgressWindowSize.width, kProgressWindowSize.height,
                              GetActiveWindow(), nullptr, GetModuleHandleW(nullptr), nullptr);
    // Messages sent during creation find no object and go to DefWindowProcW.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Made without WS_VISIBLE and with no size: ApplyDensity lays it out, and OfferStorno shows
    // it.
    storno_ = CreateWindowExW(0, WC_BUTTONW, ToWindowText(kProgressStornoCaption).c_str(),
                              WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStornoId)),
                              GetModuleHandleW(nullptr), nullptr);
    // The operation goes on without the window; the user hears why it does not show.
    if (window_ == nullptr || storno_ == nullptr)
        ReportWindowFailure(GetLastError());
    // Both need the windows made above: the brush must exist before the first paint, and
    // ApplyDensity sends its font and picture to the button.
    TakeColours();
    ApplyDensity(DpiOf(window_));
}

void TSQLOkno::TakeColours() {
    // The panel is a shade darker than the system's button face.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The brush holds a fixed colour, so WM_SYSCOLORCHANGE calls this again.
    panel_.reset(
        CreateSolidBrush(RGB(DarkenedChannel(GetRValue(face)), DarkenedChannel(GetGValue(face)),
                             DarkenedChannel(GetBValue(face)))));
}

// Lays out the window from the 96-pixel description, taking the taller form if the button is on
// show. The popup has no frame, so its outer size is its client size and needs no adjusting. The
// position is left alone; WM_DPICHANGED sets it afterwards.
void TSQLOkno::ApplyDensity(Dpi dpi) {
    dpi_ = dpi;
    SetWindowIcon(window_, dpi_);
    font_ = CreateDialogFont(dpi_, false);
    SendMessageW(storno_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    stornoPicture_ =
        SetButtonPicture(storno_, kProgressStornoPicture, dpi_.Scale(kButtonPictureSize));
    const bool offering = StornoShown();
    const Rect button =
        dpi_.Scale(offering ? ProgressStornoOfferingCancel() : kProgressStornoButton);
    SetWindowPos(storno_, nullptr, button.left, button.top, button.width, button.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window_, nullptr, 0, 0, dpi_.Scale(kProgressWindowSize.width),
                 dpi_.Scale(offering ? kProgressHeightOfferingCancel : kProgressWindowSize.height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TSQLOkno::~TSQLOkno() {
    // The button goes with its parent. Font, brush and picture are members and are released after
    // this body, when no window uses them any longer.
    DestroyWindow(window_);
}

void TSQLOkno::SetPanelText(const std::string& text) {
    // Kept as a copy because Paint reads it later; InvalidateRect only marks the window, and
    // drawing waits for the next paint.
    text_ = text;
    InvalidateRect(window_, nullptr, TRUE);
}

void TSQLOkno::ShowAndRepaint() {
    if (!IsWindowVisible(window_)) {
        const Size client = StornoShown()
                                ? Size{kProgressWindowSize.width, kProgressHeightOfferingCancel}
                                : kProgressWindowSize;
        // Centred only on the way from hidden to shown, so later calls leave the window where it
        // stands.
        SizeAndCentre(window_, client, dpi_);
        ShowWindow(window_, SW_SHOW);
    }
    // RDW_UPDATENOW paints before the call returns, without waiting for the message loop.
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Repeated calls only repaint once the button is visible, so the window does not grow twice and
// the focus is not taken again.
void TSQLOkno::OfferStorno() {
    if (!IsWindowVisible(storno_)) {
        // Grows downward: the top edge stays.
        const Rect outer = ScreenRectOf(window_);
        SetWindowPos(window_, nullptr, outer.left, outer.top, outer.width,
                     dpi_.Scale(kProgressHeightOfferingCancel), SWP_NOZORDER | SWP_NOACTIVATE);
        const Rect button = dpi_.Scale(ProgressStornoOfferingCancel());
        SetWindowPos(storno_, nullptr, button.left, button.top, button.width, button.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Shown without activation, so a user working in another program is not interrupted. If
        // the window is not active, WM_SETFOCUS passes the focus to the button later.
        ShowWindow(storno_, SW_SHOWNA);
        // Enter and Space press it at once.
        if (GetActiveWindow() == window_)
            SetFocus(storno_);
    }
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool TSQLOkno::StornoShown() const {
    // IsWindowVisible asks the parents too, so the answer is false while the progress window
    // itself is hidden.
    return IsWindowVisible(storno_) != FALSE;
}

bool TSQLOkno::PointerOverStorno() const {
    POINT pointer;
    if (!GetCursorPos(&pointer))
        return false;
    // Both the pointer and the button's rectangle are in screen coordinates.
    return PointerInsideButton(ScreenRectOf(storno_), {int(pointer.x), int(pointer.y)});
}

void TSQLOkno::BitBtn_StornoClick() {
    AskToCancel(*this, ShowLocalizedDialog);
}

void TSQLOkno::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    // Covers the whole client area, since WM_ERASEBKGND leaves the old picture in place;
    // WS_CLIPCHILDREN keeps the button out of it.
    FillRect(dc, &client, panel_.get());
    // A copy, because BF_ADJUST shrinks the rectangle it is given and the text's room is measured
    // from the full client area.
    RECT edge = client;
    // The panel's border: the system's raised edge, then the face up to its width.
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_ADJUST);
    const std::wstring text = ToWindowText(text_);
    const int inset = dpi_.Scale(kProgressPanelBorder);
    RECT room{client.left + inset, client.top + inset, client.right - inset, client.bottom - inset};
    HGDIOBJ old = SelectObject(dc, font_.get());
    // Centred both ways; a long message breaks into lines rather than being cut off.
    RECT measured = room;
    // DT_NOPREFIX shows an ampersand in the message as it is. The same format serves measuring and
    // drawing, or the lines could break differently.
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    DrawTextW(dc, text.c_str(), int(text.size()), &measured, format | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    // DrawTextW centres vertically only single lines, so the top is computed: in a room from 20 to
    // 80, a text 26 high starts at 20 + (60 - 26) / 2 = 37.
    RECT place{room.left, room.top + (room.bottom - room.top - height) / 2, room.right,
               room.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, text.c_str(), int(text.size()), &place, format);
    SelectObject(dc, old);
    EndPaint(window_, &paint);
}

LRESULT CALLBACK TSQLOkno::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TSQLOkno*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        self->Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills it all
    case WM_CTLCOLORBTN:
        // The brush behind the button, so that its surroundings match the panel. The window keeps
        // ownership of it.
        return reinterpret_cast<LRESULT>(self->panel_.get());
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // A click, Space, or Enter (IsDialogMessage sends IDOK) while "&Storno" has the focus.
        if ((id == kStornoId && HIWORD(wParam) == BN_CLICKED) ||
            (id == IDOK && GetFocus() == self->storno_ && IsWindowVisible(self->storno_)))
            self->BitBtn_StornoClick();
        return 0;
    }
    case WM_SETFOCUS:
        // As in a dialog: the window's focus is its button's.
        if (IsWindowVisible(self->storno_))
            SetFocus(self->storno_);
        return 0;
    case WM_SETCURSOR:
        if (SetLayerCursor())
            return TRUE;
        break;
    case WM_DPICHANGED: {
        // Laid out anew from the description, at the suggested corner.
        self->ApplyDensity(Dpi{HIWORD(wParam)});
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // ApplyDensity has already set the new size, so only the corner is taken from the
        // suggestion.
        SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case WM_SYSCOLORCHANGE:
        self->TakeColours();
        SendMessageW(self->storno_, WM_SYSCOLORCHANGE, 0, 0);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_THEMECHANGED:
        InvalidateRect(window, nullptr, TRUE);
        break;
    case WM_CLOSE:
        // DefWindowProcW would destroy the window here, while SQLOkno still points to its object.
        return 0; // the operation under way ends it, or "&Storno"
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void InstallSQLOkno() {
    // Static, because the installed pointer is used after this function has returned.
    static SQLOknoProgress progress;
    InstallProgressWindow(&progress);
    InstallWindowMessageLoop();
}

} // namespace dbs
