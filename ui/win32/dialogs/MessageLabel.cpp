/*
 * Measures a message's text and then makes the control that shows it. MeasureLabel prepares the
 * shown text and its size, and PlaceLabel takes both to choose between a static label and a
 * scrolling edit. Sizes pass in and out at 96 pixels per inch, while measuring and placing use
 * device pixels, so both calls need the same font and density.
 */
#include "ui/win32/dialogs/MessageLabel.h"

#include "ui/LabelText.h"
#include "ui/MessageFormLayout.h"
#include "ui/win32/glue/ToolkitText.h"

#include <algorithm>

namespace dbs {

namespace {

// How the label draws its text: word-wrapped, tabs expanded, "&" already resolved.
constexpr UINT kLabelFormat = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

} // namespace

MeasuredLabel MeasureLabel(std::string_view text, HFONT font, Dpi dpi, int widthLimit) {
    MeasuredLabel label;
    label.shown = ToWindowText(LabelShownText(text, "\r\n"));
    // An empty label is measured as one blank line.
    const std::wstring measured = label.shown.empty() ? std::wstring(L" ") : label.shown;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // Only the width matters on entry; DT_CALCRECT draws nothing and writes the needed width and
    // height back here.
    RECT rect{0, 0, std::max(dpi.Scale(widthLimit), 1), 0};
    DrawTextW(dc, measured.c_str(), int(measured.size()), &rect, kLabelFormat | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    label.size = dpi.Unscale(Size{int(rect.right - rect.left), int(rect.bottom - rect.top)});
    return label;
}

Size PlaceLabel(HWND window, const MeasuredLabel& label, Point topLeft, Size room, HFONT font,
                Dpi dpi, int id) {
    // The bar's width is brought to 96 pixels per inch, the scale of the label size and the room
    // it is fitted with.
    const int bar = dpi.Unscale(SystemMetricForDpi(SM_CXVSCROLL, dpi));
    const LabelBox box = FitLabelBox(label.size, room, bar);
    const Rect at = dpi.Scale(Rect{topLeft.x, topLeft.y, box.size.width, box.size.height});
    HWND control = nullptr;
    if (!box.scrolls) {
        control = CreateWindowExW(
            0, WC_STATICW, label.shown.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
            at.left, at.top, at.width, at.height, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    } else {
        // A read-only edit scrolls the text; it keeps the lines as the label breaks them.
        const bool wide = label.size.width > box.size.width;
        DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL;
        // Without ES_AUTOHSCROLL the edit would wrap the lines again at its own, narrower width.
        if (wide)
            style |= WS_HSCROLL | ES_AUTOHSCROLL;
        control = CreateWindowExW(
            0, WC_EDITW, label.shown.c_str(), style, at.left, at.top, at.width, at.height, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    }
    // The control only borrows the font, so the font must outlive it. Without this message the
    // text would be drawn in the system font, not the measured one.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return box.size;
}

} // namespace dbs
