// The Win32 message window and the localised dialog as real windows under Wine: sized and
// placed by the shared layout rules, with the captions, icons and buttons of their tables.

#include "platform/Cp1250Literal.h"
#include "platform/Text.h"
#include "sql/Progress.h"
#include "sql/SQLUnit.h"
#include "ui/LocalizedDialogButtons.h"
#include "ui/MessageFormButtons.h"
#include "ui/MessageFormLayout.h"
#include "ui/MessageKinds.h"
#include "ui/SettingsWindowLayout.h"
#include "ui/WindowPlacement.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/LocalizedDialog.h"
#include "ui/win32/MessagesCZ.h"
#include "ui/win32/SettingsWindow.h"
#include "ui/win32/WindowText.h"
#include "ui/win32/progress/SQLOkno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

using namespace dbs;

namespace {

// The message window's label and its first button, by the ids the window gives them.
constexpr int kLabelId = 91;
constexpr int kImageId = 90;
constexpr int kFirstButtonId = 100;

using Inspection = std::function<void(HWND)>;
Inspection gInspection;
bool gInspected = false;

// A callback of Windows' own convention (a lambda has none on 32-bit Windows): the visible
// dialog into out, an HWND.
BOOL CALLBACK FindModalWindow(HWND window, LPARAM out) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (IsWindowVisible(window) && lstrcmpW(name, L"#32770") == 0) {
        *reinterpret_cast<HWND*>(out) = window;
        return FALSE;
    }
    return TRUE;
}

HWND ModalWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindModalWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Inspects the next modal window from a timer of its message loop, then closes it by its
// close box.
void CALLBACK Inspect(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND window = ModalWindow();
    if (window == nullptr)
        return;
    KillTimer(nullptr, timer);
    gInspection(window);
    gInspected = true;
    PostMessageW(window, WM_CLOSE, 0, 0);
}

void Answer(Inspection inspection) {
    gInspection = std::move(inspection);
    gInspected = false;
    SetTimer(nullptr, 0, 50, Inspect);
}

Rect ClientRectOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return ToRect(r);
}

Size ClientSize(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return ToRect(r).size();
}

std::vector<HWND> Buttons(HWND window) {
    std::vector<HWND> buttons;
    for (int id = kFirstButtonId; id < kFirstButtonId + 11; ++id) {
        if (HWND button = GetDlgItem(window, id))
            buttons.push_back(button);
    }
    return buttons;
}

class Win32MessageWindow : public testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&controls);
    }
};

// The window's numbers follow from its label: label + 64 wide (at least 155, at least 89 per
// button and 4), label + 81 high, the buttons spread evenly 35 above the bottom, the window in
// the middle of the screen. A label that would take the window past the screen's free area
// scrolls inside a box that fits.
TEST_F(Win32MessageWindow, GeometryFollowsTheSharedRules) {
    std::string lines;
    for (int i = 0; i < 150; ++i)
        lines += "Řádek " + std::to_string(i) + "\r";
    const std::string texts[] = {
        "Provedené změny byly úspěšně zapsány..."_cp, "Sloupec\tdruhý\ttřetí"_cp, lines,
        std::string(1200, 'W'), // one word wider than the screen
    };
    const MessageButtons sets[] = {kButtonsOk, kButtonsYesNo, MessageButtons{0xFFFF}};
    for (const std::string& text : texts) {
        for (const MessageButtons buttons : sets) {
            SCOPED_TRACE(testing::Message() << text.substr(0, 20) << " / " << int(buttons));
            Answer([&](HWND window) {
                HWND label = GetDlgItem(window, kLabelId);
                ASSERT_NE(label, nullptr);
                const Rect box = ClientRectOf(label);
                EXPECT_EQ(box.topLeft(), kLabelPos);
                const bool scrolls = (GetWindowLongPtrW(label, GWL_STYLE) & WS_VSCROLL) != 0;
                EXPECT_EQ(scrolls, text == lines || text.size() == 1200);
                const int n = int(Buttons(window).size());
                const MessageFormLayout layout = LayOutMessageForm(box.size(), n);
                EXPECT_EQ(ClientSize(window), layout.client);
                const std::vector<HWND> shown = Buttons(window);
                for (std::size_t k = 0; k < shown.size(); ++k)
                    EXPECT_EQ(ClientRectOf(shown[k]),
                              (Rect{layout.buttonLefts[k], layout.buttonTop, kButtonSize.width,
                                    kButtonSize.height}));
                RECT outer;
                GetWindowRect(window, &outer);
                const Size screen = ScreenSize(window);
                EXPECT_EQ(ToRect(outer).topLeft(),
                          CentredPosition({0, 0, screen.width, screen.height}, WorkArea(window),
                                          ToRect(outer).size()));
                EXPECT_EQ(WindowTextOf(window), KindCaption(kKindInformation));
                EXPECT_NE(GetDlgItem(window, kImageId), nullptr);
            });
            EXPECT_EQ(ShowMessageForm(text, kKindInformation, buttons, 0), kResultCancel);
            EXPECT_TRUE(gInspected);
        }
    }
}

// A one-line text keeps the label's own measure: the width of its widest line within the
// screen width less 114, one line high.
TEST_F(Win32MessageWindow, ShortTextIsOneLineAndTheButtonsStandAsTheTableSays) {
    Answer([](HWND window) {
        const Rect box = ClientRectOf(GetDlgItem(window, kLabelId));
        EXPECT_LT(box.height, 20);
        const std::vector<HWND> shown = Buttons(window);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(WindowTextOf(shown[0]), kMessageFormButtons[0].caption.str());
        EXPECT_EQ(WindowTextOf(shown[1]), kMessageFormButtons[1].caption.str());
        EXPECT_EQ(ClientSize(window), (Size{182, box.height + 81}));
        EXPECT_EQ(WindowTextOf(window), KindCaption(kKindWarning));
    });
    EXPECT_EQ(ShowMessageForm("Chcete?", kKindWarning, kButtonsYesNo, 0), kResultCancel);
    EXPECT_TRUE(gInspected);
}

TEST_F(Win32MessageWindow, LocalizedDialogTranslatesItsButtons) {
    Answer([](HWND window) {
        EXPECT_EQ(WindowTextOf(window), KindCaption(kKindWarning));
        std::vector<std::string> captions;
        for (HWND button : Buttons(window))
            captions.push_back(WindowTextOf(button).value_or("?"));
        EXPECT_EQ(captions, (std::vector<std::string>{"&Ano"_cp, "&Ne"_cp, "OK", "Cancel",
                                                      "Př&erušit"_cp, "N&o to All"}));
    });
    EXPECT_EQ(ShowLocalizedDialog(
                  "Chcete opravdu operaci přerušit ?"_cp, kKindWarning,
                  kButtonsYesNo | kButtonOk | kButtonCancel | kButtonAbort | kButtonNoToAll, 0),
              kResultCancel);
    EXPECT_TRUE(gInspected);
}

} // namespace

namespace {

HWND ControlOf(HWND window, const ControlLayout& control) {
    const auto at = std::find(kSettingsControls.begin(), kSettingsControls.end(), &control);
    return GetDlgItem(window, 100 + int(at - kSettingsControls.begin()));
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// A program file of that name in the temporary folder, for a settings window.
std::string TempProgramFile(const char* name) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return FromUtf16(std::u16string(folder, folder + lstrlenW(folder))).value_or("C:\\") + name;
}

// Typed and pasted characters reach the settings window's edits only when Windows-1250 holds
// them; a pasted line break is dropped and the rest of the paste kept; no length limit.
TEST_F(Win32MessageWindow, SettingsEditsTakeOnlyWhatWindows1250Holds) {
    TForm1 form("", TempProgramFile("dbsettings-edit-test.exe"));
    Answer([](HWND window) {
        HWND host = ControlOf(window, kEdit_Host);
        SetWindowTextW(host, L"");
        for (const wchar_t c : std::wstring(L"n\u0159\u0436o"))
            SendMessageW(host, WM_CHAR, c, 0);
        EXPECT_EQ(WindowTextOf(host), "nřo"_cp.str());
        PutOnClipboard(window, L"a\r\nb\nc");
        SendMessageW(host, WM_PASTE, 0, 0);
        EXPECT_EQ(WindowTextOf(host), "nřoabc"_cp.str());
        PutOnClipboard(window, L"x\u0436y");
        SendMessageW(host, WM_PASTE, 0, 0);
        EXPECT_EQ(WindowTextOf(host), "nřoabc"_cp.str());
        const std::wstring longText(100000, L'x');
        PutOnClipboard(window, longText);
        SendMessageW(host, WM_PASTE, 0, 0);
        EXPECT_EQ(GetWindowTextLengthW(host), 6 + 100000);
    });
    form.Show();
    EXPECT_TRUE(gInspected);
}

} // namespace

namespace {

// The window's icon of one kind (ICON_SMALL, ICON_BIG): its size in pixels, {0, 0} without one.
Size IconSize(HWND window, WPARAM which) {
    const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return {};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {int(bitmap.bmWidth), int(bitmap.bmHeight)};
}

// The program's icon, small and large, at the system's sizes for the window's density.
void ExpectProgramIcon(HWND window) {
    const UINT dpi = DpiOf(window).value;
    const int small = GetSystemMetricsForDpi(SM_CXSMICON, dpi);
    const int large = GetSystemMetricsForDpi(SM_CXICON, dpi);
    EXPECT_EQ(IconSize(window, ICON_SMALL), (Size{small, small}))
        << WindowTextOf(window).value_or("?");
    EXPECT_EQ(IconSize(window, ICON_BIG), (Size{large, large}))
        << WindowTextOf(window).value_or("?");
}

// Every top-level window of the program carries its icon: the settings window, the message
// window, the localised dialog and the progress window.
TEST_F(Win32MessageWindow, EveryWindowCarriesTheProgramIcon) {
    const std::function<void()> windows[] = {
        [] { TForm1("", TempProgramFile("dbsettings-icon-test.exe")).Show(); },
        [] { (void)ShowMessageForm("Chcete?", kKindWarning, kButtonsYesNo, 0); },
        [] { (void)ShowLocalizedDialog("Chcete?", kKindWarning, kButtonsYesNo, 0); },
    };
    for (const auto& show : windows) {
        Answer(ExpectProgramIcon);
        show();
        EXPECT_TRUE(gInspected);
    }
    InstallSQLOkno();
    TSQL record;
    record.ShowProgress = true;
    ProgressPush(record, "Otevírá se databáze"_cp);
    ASSERT_NE(SQLOkno, nullptr);
    ExpectProgramIcon(SQLOkno->Window());
    ProgressPop(record);
}

} // namespace
