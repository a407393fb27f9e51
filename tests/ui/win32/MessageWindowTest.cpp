// The Win32 message window and the localised dialog as real windows under Wine: sized and
// placed by the shared layout rules, with the captions, icons and buttons of their tables.

#include "ui/MessageWindow.h"
#include "platform/Cp1250Literal.h"
#include "platform/Text.h"
#include "sql/Progress.h"
#include "sql/SQLUnit.h"
#include "ui/LocalizedDialog.h"
#include "ui/LocalizedDialogButtons.h"
#include "ui/MessageFormButtons.h"
#include "ui/MessageFormLayout.h"
#include "ui/MessageKinds.h"
#include "ui/ProgressWindowLayout.h"
#include "ui/SettingsWindowLayout.h"
#include "ui/WindowPlacement.h"
#include "ui/win32/dialogs/ButtonPictures.h"
#include "ui/win32/glue/GeometryConversion.h"
#include "ui/win32/glue/ModalDialog.h"
#include "ui/win32/glue/ScreenDensity.h"
#include "ui/win32/glue/ScreenPlacement.h"
#include "ui/win32/glue/ToolkitText.h"
#include "ui/win32/progress/SQLOkno.h"
#include "ui/win32/settings/NumberSpinEdit.h"
#include "ui/win32/settings/SettingsWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>
#include <winternl.h>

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

// Every button of the nine carries a picture, as on Linux: the shared table names it.
TEST_F(Win32MessageWindow, EveryButtonCarriesItsPicture) {
    Answer([](HWND window) {
        const std::vector<HWND> shown = Buttons(window);
        ASSERT_EQ(shown.size(), kMessageFormButtons.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(std::string(kMessageFormButtons[i].name));
            EXPECT_EQ(WindowTextOf(shown[i]), kMessageFormButtons[i].caption.str());
            BUTTON_IMAGELIST image{};
            SendMessageW(shown[i], BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image));
            EXPECT_NE(image.himl, nullptr);
        }
    });
    const MessageButtons all = AllMessageFormButtons();
    // The close box answers as Storno does.
    EXPECT_EQ(ShowMessageForm("Všechna tlačítka"_cp, kKindConfirmation, all, 0), kResultCancel);
    EXPECT_TRUE(gInspected);
}

// The process's live drawing objects. Windows counts them (GetGuiResources); Wine's count is
// a stub that says 0, so there the process's handle table is read, whose live entries point to
// their object.
int GdiObjectCount() {
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); counted != 0)
        return int(counted);
    struct HandleEntry {
        ULONG64 object;
        ULONG owner;
        UCHAR type;
        UCHAR flags;
        USHORT generation;
        ULONG unused[2];
    };
    static_assert(sizeof(HandleEntry) == 24);
    // The process environment block's GdiSharedHandleTable, 0x10000 entries; the entries are
    // the same for both bitnesses, the block's layout is not.
#ifdef _WIN64
    constexpr std::size_t kGdiSharedHandleTable = 0xF8;
#else
    constexpr std::size_t kGdiSharedHandleTable = 0x94;
#endif
    PROCESS_BASIC_INFORMATION process{};
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                                  sizeof process, nullptr) != 0)
        return -1;
    const auto* block = reinterpret_cast<const unsigned char*>(process.PebBaseAddress);
    const auto* table = *reinterpret_cast<const HandleEntry* const*>(block + kGdiSharedHandleTable);
    if (table == nullptr)
        return -1;
    int live = 0;
    for (int i = 0; i < 0x10000; ++i)
        live += table[i].type != 0 && table[i].object != 0 ? 1 : 0;
    return live;
}

void ShowAndCloseMessageWindow() {
    Answer([](HWND) {});
    const MessageButtons all = AllMessageFormButtons();
    (void)ShowMessageForm("Zpráva"_cp, kKindError, all, 0);
}

void ShowAndCloseProgressWindow() {
    TSQL record;
    record.ShowProgress = true;
    ProgressPush(record, "Otevírá se databáze"_cp);
    ProgressOfferCancel(record);
    ProgressPop(record);
}

// Every font, brush, bitmap and image list that a window makes goes with it.
TEST_F(Win32MessageWindow, WindowsLeaveNoDrawingObjectsBehind) {
    InstallSQLOkno();
    // The system keeps what it made for the first windows of a kind (fonts, themes): under
    // Wine the count grows by 3 with the second message window, then stays.
    for (int i = 0; i < 2; ++i) {
        ShowAndCloseMessageWindow();
        ShowAndCloseProgressWindow();
    }
    const int before = GdiObjectCount();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 50; ++i)
        ShowAndCloseMessageWindow();
    for (int i = 0; i < 20; ++i)
        ShowAndCloseProgressWindow();
    EXPECT_EQ(GdiObjectCount(), before);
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

std::string ProgramFileInTemp(const char* name) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return FromUtf16(std::u16string(folder, folder + lstrlenW(folder))).value_or("C:\\") + name;
}

// The window class that draws each kind of control; a panel is drawn by the window itself.
const wchar_t* WindowClassOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
        return WC_STATICW;
    case ControlKind::Button:
    case ControlKind::GroupBox:
        return WC_BUTTONW;
    case ControlKind::Edit:
    case ControlKind::PasswordEdit:
    case ControlKind::SpinEdit:
        return WC_EDITW;
    case ControlKind::Panel:
        break;
    }
    return nullptr;
}

// Every control stands where the shared description puts it, scaled to the window's density,
// with its caption, picture and role.
// The width and height of a control's text in its font, as a single line.
Size TextSizeOf(HWND control) {
    std::wstring text(std::size_t(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(control, text.data(), int(text.size()))));
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return ToRect(measured).size();
}

int FontHeightOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return int(font.lfHeight);
}

// A button's caption fits beside its picture; a label's text fits its label.
void ExpectTextFits(HWND control, Dpi dpi) {
    const Size text = TextSizeOf(control);
    const Rect rect = ClientRectOf(control);
    BUTTON_IMAGELIST image{};
    SendMessageW(control, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image));
    int picture = 0;
    if (image.himl != nullptr) {
        int height = 0;
        ImageList_GetIconSize(image.himl, &picture, &height);
        EXPECT_EQ(picture, dpi.Scale(kButtonPictureSize));
    }
    EXPECT_LE(text.width + picture, rect.width);
    EXPECT_LE(text.height, rect.height);
}

// Every control of the settings window stands in the row that the shared description gives it,
// scaled to the density, at least as large as described, with its caption, picture, font and
// role; its text fits it, whatever font the system gives, and no control covers another.
void ExpectSettingsLayout(HWND window, Dpi dpi) {
    const Size client = ClientSize(window);
    EXPECT_GE(client.width, dpi.Scale(kSettingsWindowClient).width);
    EXPECT_EQ(client.height, dpi.Scale(kSettingsWindowClient).height);
    std::vector<std::pair<const ControlLayout*, Rect>> placed;
    for (const ControlLayout* control : kSettingsControls) {
        SCOPED_TRACE(std::string(control->name));
        HWND handle = ControlOf(window, *control);
        if (control->kind == ControlKind::Panel) {
            EXPECT_EQ(handle, nullptr);
            continue;
        }
        ASSERT_NE(handle, nullptr);
        wchar_t name[32] = {};
        GetClassNameW(handle, name, 32);
        EXPECT_EQ(lstrcmpiW(name, WindowClassOf(control->kind)), 0);
        EXPECT_EQ(FontHeightOf(handle), -dpi.Scale(11));
        const Rect designed = dpi.Scale(WindowRect(*control));
        const Rect actual = ClientRectOf(handle);
        EXPECT_EQ(actual.top, designed.top);
        EXPECT_GE(actual.left, 0);
        EXPECT_LE(actual.right(), client.width);
        placed.emplace_back(control, actual);
        switch (control->kind) {
        case ControlKind::Label:
            // Labels grow to their text.
            EXPECT_EQ(actual.size(), TextSizeOf(handle));
            break;
        case ControlKind::SpinEdit: {
            // The arrows take the right end of the rectangle, the edit the rest; corners and
            // widths are scaled each on its own: a pixel more or less.
            EXPECT_LE(std::abs(actual.width - dpi.Scale(control->rect.width - kSpinArrowsWidth)),
                      1);
            EXPECT_EQ(actual.height, designed.height);
            HWND upDown = GetDlgItem(window, GetDlgCtrlID(handle) + kSpinArrowsIdOffset);
            const Rect arrows = ClientRectOf(upDown);
            EXPECT_LE(std::abs(arrows.left - actual.right()), 1);
            EXPECT_EQ(arrows.top, actual.top);
            EXPECT_LE(arrows.right(), actual.left + dpi.Scale(control->rect.width) + 1);
            break;
        }
        default:
            EXPECT_GE(actual.width, designed.width);
            EXPECT_EQ(actual.height, designed.height);
            break;
        }
        if (control->kind == ControlKind::Label || control->kind == ControlKind::Button ||
            control->kind == ControlKind::GroupBox) {
            EXPECT_EQ(WindowTextOf(handle), control->caption.str());
        }
        if (control->kind == ControlKind::GroupBox) {
            EXPECT_LT(TextSizeOf(handle).width, actual.width);
        }
        if (control->kind == ControlKind::Button) {
            BUTTON_IMAGELIST image{};
            SendMessageW(handle, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image));
            EXPECT_EQ(image.himl == nullptr, control->picture == ButtonPicture::None);
            const auto type = GetWindowLongPtrW(handle, GWL_STYLE) & BS_TYPEMASK;
            EXPECT_EQ(type == BS_DEFPUSHBUTTON, control == kSettingsDefaultButton);
            ExpectTextFits(handle, dpi);
        }
    }
    for (const auto& [control, rect] : placed) {
        for (const auto& [other, otherRect] : placed) {
            if (other != control && !IsInside(*control, *other) && !IsInside(*other, *control)) {
                EXPECT_FALSE(rect.Intersects(otherRect))
                    << control->name << " covers " << other->name;
            }
        }
    }
}

// At the density of the screen (LogPixels in Wine's prefix).
TEST_F(Win32MessageWindow, SettingsWindowIsBuiltAsTheWindowDescribesIt) {
    TForm1 form("", ProgramFileInTemp("dbsettings-layout-test.exe"));
    Answer([](HWND window) {
        ExpectSettingsLayout(window, DpiOf(window));
        EXPECT_EQ(GetFocus(), ControlOf(window, *kSettingsFocusOrder.front()));
    });
    form.Show();
    EXPECT_TRUE(gInspected);
}

// Moved to a monitor of another density, the window lays itself out anew from the description
// and takes the size it gives at the suggested corner.
TEST_F(Win32MessageWindow, SettingsWindowFollowsANewDensity) {
    TForm1 form("", ProgramFileInTemp("dbsettings-density-test.exe"));
    Answer([](HWND window) {
        for (const UINT density : {144u, 120u, 192u, 96u}) {
            SCOPED_TRACE(density);
            RECT suggested{40, 30, 40 + 700, 30 + 700};
            SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(density, density),
                         reinterpret_cast<LPARAM>(&suggested));
            ExpectSettingsLayout(window, Dpi{density});
            RECT outer;
            GetWindowRect(window, &outer);
            EXPECT_EQ(ToRect(outer).topLeft(), (Point{40, 30}));
        }
    });
    form.Show();
    EXPECT_TRUE(gInspected);
}

TEST_F(Win32MessageWindow, MessageWindowFollowsANewDensity) {
    Answer([](HWND window) {
        const Dpi before = DpiOf(window);
        HWND label = GetDlgItem(window, kLabelId);
        const std::vector<HWND> shown = Buttons(window);
        // The rectangles at 96 pixels per inch, as the window was made at the screen's density.
        std::vector<Rect> designed;
        for (HWND control : shown)
            designed.push_back(ClientRectOf(control));
        const Rect labelBox = ClientRectOf(label);
        const Size client = ClientSize(window);
        ASSERT_EQ(before.value, 96u) << "made at 96 pixels per inch";
        RECT suggested{10, 20, 10 + 900, 20 + 300};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144),
                     reinterpret_cast<LPARAM>(&suggested));
        const Dpi after{144};
        EXPECT_EQ(ClientSize(window), after.Scale(client));
        EXPECT_EQ(ClientRectOf(label), after.Scale(labelBox));
        EXPECT_EQ(FontHeightOf(label), -after.Scale(11));
        for (std::size_t k = 0; k < shown.size(); ++k) {
            EXPECT_EQ(ClientRectOf(shown[k]), after.Scale(designed[k]));
            ExpectTextFits(shown[k], after);
        }
    });
    const MessageButtons all = AllMessageFormButtons();
    EXPECT_EQ(ShowMessageForm("Hustota obrazovky"_cp, kKindInformation, all, 0), kResultCancel);
    EXPECT_TRUE(gInspected);
}

TEST_F(Win32MessageWindow, ProgressWindowFollowsANewDensity) {
    InstallSQLOkno();
    TSQL record;
    record.ShowProgress = true;
    ProgressPush(record, "Otevírá se databáze"_cp);
    ProgressOfferCancel(record);
    ASSERT_NE(SQLOkno, nullptr);
    for (const UINT density : {144u, 192u, 96u}) {
        SCOPED_TRACE(density);
        const Dpi dpi{density};
        RECT suggested{50, 60, 50 + 600, 60 + 300};
        SendMessageW(SQLOkno->Window(), WM_DPICHANGED, MAKEWPARAM(density, density),
                     reinterpret_cast<LPARAM>(&suggested));
        RECT outer;
        GetWindowRect(SQLOkno->Window(), &outer);
        EXPECT_EQ(ToRect(outer), (Rect{50, 60, dpi.Scale(kProgressWindowSize.width),
                                       dpi.Scale(kProgressHeightOfferingCancel)}));
        EXPECT_EQ(ClientRectOf(SQLOkno->StornoButton()), dpi.Scale(ProgressStornoOfferingCancel()));
        EXPECT_EQ(FontHeightOf(SQLOkno->StornoButton()), -dpi.Scale(11));
        ExpectTextFits(SQLOkno->StornoButton(), dpi);
    }
    ProgressPop(record);
}

// A window whose control the system will not make: its class was never registered.
class WindowWithAMissingControl final : public ModalDialog {
private:
    void OnCreate() override {
        (void)AddControl(L"dbs.NoSuchClass", "", WS_VISIBLE, {8, 8, 50, 20}, 100);
        PlaceWindow({200, 100});
    }
    void OnButton(int) override {}
    void OnClose() override { End(0); }
};

BOOL CALLBACK AddStaticText(HWND control, LPARAM texts) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    if (lstrcmpiW(name, WC_STATICW) == 0)
        *reinterpret_cast<std::string*>(texts) += WindowTextOf(control).value_or("?");
    return TRUE;
}

// No half-made window and no crash: the window closes and the user reads why, in Czech.
TEST_F(Win32MessageWindow, AControlThatCannotBeMadeIsReportedInCzech) {
    std::string shown;
    Answer([&shown](HWND window) {
        EnumChildWindows(window, AddStaticText, reinterpret_cast<LPARAM>(&shown));
    });
    EXPECT_EQ(WindowWithAMissingControl().Run(WS_POPUP | WS_CAPTION | WS_SYSMENU),
              ResultCode(kResultCancel));
    EXPECT_TRUE(gInspected);
    EXPECT_NE(shown.find("Okno programu se nepodařilo vytvořit..."_cp), std::string::npos) << shown;
    // The system's own code for the failure, as the window made it (Windows 1407, Wine 1411).
    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, L"dbs.NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr),
              nullptr);
    const std::string code = std::to_string(GetLastError()) + ": ";
    EXPECT_NE(shown.find(code), std::string::npos) << ToUtf8(shown);
    // A picture too large for the system leaves the button without one.
    EXPECT_EQ(CreatePictureBitmap(ButtonPicture::Tick, 1 << 16, false), nullptr);
}

// Each button's caption and picture fit the button at the screen's density.
TEST_F(Win32MessageWindow, MessageWindowTextsFitAtThisDensity) {
    Answer([](HWND window) {
        for (HWND button : Buttons(window))
            ExpectTextFits(button, DpiOf(window));
    });
    const MessageButtons all = AllMessageFormButtons();
    EXPECT_EQ(ShowMessageForm("Hustota obrazovky"_cp, kKindInformation, all, 0), kResultCancel);
    EXPECT_TRUE(gInspected);
}

// Typed and pasted characters reach the settings window's edits only when Windows-1250 holds
// them; a pasted line break is dropped and the rest of the paste kept; no length limit.
TEST_F(Win32MessageWindow, SettingsEditsTakeOnlyWhatWindows1250Holds) {
    TForm1 form("", ProgramFileInTemp("dbsettings-edit-test.exe"));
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
        [] { TForm1("", ProgramFileInTemp("dbsettings-icon-test.exe")).Show(); },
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
