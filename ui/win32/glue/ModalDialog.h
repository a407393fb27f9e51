#pragma once
// A window shown modally through the system's dialog manager, which gives Tab, Alt+letter and
// arrow keys their usual meaning. Its controls are made in code from the shared descriptions,
// placed in pixels at 96 pixels per inch and scaled to the monitor; moved to a monitor of
// another density (WM_DPICHANGED), the window lays them out anew from the same description,
// with a font and pictures made for that density.
//
// It draws with the system's colours and follows a change of them or of the theme.
//
// Enter presses the focused button, as in the suite's toolkit; the default button answers it
// only while the focus is on a control that is not a button. Esc presses the cancel button when
// one is shown and enabled, and does nothing otherwise.

#include "ui/Geometry.h"
#include "ui/MessageTypes.h"
#include "ui/PictureShapes.h"
#include "ui/win32/glue/GdiObject.h"
#include "ui/win32/glue/ScreenDensity.h"

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

namespace dbs {

class ModalDialog {
public:
    ModalDialog() = default;
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;
    virtual ~ModalDialog() = default;

    // Shows the window modally over the active window of the thread, if any; gives the result
    // of End. style: the window's frame (caption, system menu, boxes). When the window or one of
    // its controls could not be made, the user is told so in Czech with the system's error
    // and the result is that of the close box (2).
    INT_PTR Run(DWORD style);

    HWND Window() const { return window_; }

protected:
    // Makes the controls, sets the caption and size; the window exists, is not yet shown.
    virtual void OnCreate() = 0;
    // A button was pressed (clicked, its access key, Space, or Enter while it has the focus).
    virtual void OnButton(int id) = 0;
    // The close box, Alt+F4 and the system menu's close command.
    virtual void OnClose() = 0;
    // Any other message; true when handled, with *result the dialog procedure's answer.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);

    void End(INT_PTR result);

    // A child control at a rectangle of 96 pixels per inch within the client area, in the
    // dialog's font. Children take Tab in the order they are made.
    // A control made with a font of its own (font) keeps it; OnDensityChanged gives it the
    // font of the new density.
    HWND AddControl(const wchar_t* windowClass, std::string_view cp1250Text, DWORD style, Rect rect,
                    int id, HFONT font = nullptr, DWORD exStyle = 0);
    // A control made otherwise, laid out anew at rect (96 pixels per inch) with the dialog's font;
    // null when it could not be made, which closes the window with the system's error.
    void Track(HWND control, Rect rect);
    // The control keeps the top left corner of its rectangle and takes the size of its text in
    // its font, now and at every density.
    void SizeByText(HWND control);
    // Sizes the window so that its client area is client (96 pixels per inch) and centres it.
    void PlaceWindow(Size client);
    // From OnDensityChanged: the control and the client area take these rectangles (96 pixels
    // per inch) at the new density and after.
    void Relocate(HWND control, Rect rect);
    void SetClient(Size client) { client_ = client; }
    // The size of a single line of text in the font, in pixels of the window's density.
    Size TextSize(std::string_view cp1250, HFONT font) const;
    // After the window has taken a new density and laid out its controls anew: what a subclass
    // made for the old one (its own fonts) is made again.
    virtual void OnDensityChanged() {}

    // The system's icon of the message kind at a rectangle of 96 pixels per inch, if the kind
    // has one; the window keeps it until it is destroyed. Whether there is one.
    bool AddKindIcon(MessageKind kind, Rect rect, int id);

    // Puts the picture left of the button's caption; the window keeps it while it exists.
    void AddButtonPicture(HWND button, ButtonPicture picture);

    void SetDefaultButton(int id) { defaultId_ = id; }
    void SetCancelButton(int id) { cancelId_ = id; }

    Dpi dpi_;
    GdiObject<HFONT> font_;

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PressIfAvailable(int id);
    bool IsOwnButton(HWND control) const;

    HWND window_ = nullptr;
    int defaultId_ = 0;
    int cancelId_ = 0;
    std::vector<HWND> buttons_;
    // Applies a density: font, positions, sizes and pictures from the 96-pixel description.
    void ApplyDensity(Dpi dpi);
    // Gives the control the size of its text in its font.
    void FitToText(HWND control);
    Size TextSize(const std::wstring& text, HFONT font) const;

    struct Placed {
        HWND control;
        Rect rect;        // 96 pixels per inch
        bool ownFont;     // made with a font of its own
        bool sizedByText; // rect.width and rect.height follow the text
    };
    struct Picture {
        HWND button;
        ButtonPicture picture;
        ImageList list;
    };
    std::vector<Placed> placed_;
    std::vector<Picture> pictures_;
    Size client_;
    IconHandle icon_;
    // The system's error of the first control that could not be made; 0 when all were.
    DWORD failure_ = 0;
};

} // namespace dbs
