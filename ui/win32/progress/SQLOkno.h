#pragma once
// The progress window of the database access layer on Windows: a borderless window in the
// middle of the screen, a raised panel that shows the message of the innermost operation under
// way, and, while the connection is retried, "&Storno". Its levels and question are the shared
// ones (ui/ProgressLevels.h).

#include "ui/ProgressLevels.h"
#include "ui/ProgressWindow.h"
#include "ui/win32/glue/GdiObject.h"
#include "ui/win32/glue/ScreenDensity.h"
#include "ui/win32/progress/DisabledWindows.h"

#include <string>
#include <vector>

#include <windows.h>

namespace dbs {

class TSQLOkno final : public ProgressSurface {
public:
    // Makes the window, hidden, owned by the active window of the thread.
    TSQLOkno();
    ~TSQLOkno() override;
    TSQLOkno(const TSQLOkno&) = delete;
    TSQLOkno& operator=(const TSQLOkno&) = delete;

    HWND Window() const { return window_; }
    HWND StornoButton() const { return storno_; }
    // The shown message (Windows-1250).
    const std::string& PanelText() const { return text_; }

    // The windows that were disabled when this one appeared; enabled again when it goes.
    std::vector<DisabledWindow> DisabledWindows;

    void SetPanelText(const std::string& text) override;
    void ShowAndRepaint() override;
    void OfferStorno() override;
    bool StornoShown() const override;
    bool PointerOverStorno() const override;

    void BitBtn_StornoClick();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    // The panel's brush from the system's colours.
    void TakeColours();
    // The font, picture and sizes at a density, from the 96-pixel description.
    void ApplyDensity(Dpi dpi);

    HWND window_ = nullptr;
    HWND storno_ = nullptr;
    Dpi dpi_;
    // Freed after the window, which uses them until it is destroyed.
    GdiObject<HFONT> font_;
    GdiObject<HBRUSH> panel_;
    ImageList stornoPicture_;
    std::string text_;
};

// The program's progress window while a progress level is open; null otherwise.
extern TSQLOkno* SQLOkno;

} // namespace dbs
