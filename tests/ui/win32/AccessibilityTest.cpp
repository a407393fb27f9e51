// The windows as a screen reader reads them through MSAA, from another process: dbsettings.exe
// on program folders of its own with its save question, the message window with every button
// and the progress window offering "&Storno" (dbs_win32_show). Each control's name, role and
// state are compared with the windows' shared descriptions. Each test prints what it read.

#include "platform/Cp1250Literal.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tests/support/Files.h"
#include "tests/support/SuiteFiles.h"
#include "tests/ui/ReaderNames.h"
#include "ui/LabelText.h"
#include "ui/MessageFormButtons.h"
#include "ui/MessageKinds.h"
#include "ui/ProgressWindowLayout.h"
#include "ui/SettingsWindowLayout.h"
#include "ui/win32/glue/ToolkitText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <compare>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>
// After windows.h, which it builds on.
#include <oleacc.h>

using namespace dbs;
using namespace dbs::test;

namespace {

using Clock = std::chrono::steady_clock;

// How long a window may take to appear, or a program to end, on a loaded machine.
constexpr auto kBound = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(20);

// The states that the windows decide; the others are the proxies' own (Wine calls every enabled
// control focusable).
constexpr long kDecidedStates =
    STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_DEFAULT | STATE_SYSTEM_PROTECTED;

// The texts read are the windows' own, which Windows-1250 holds.
std::string Utf8(const std::wstring& text) {
    return ToUtf8(FromUtf16(std::u16string(text.begin(), text.end())).value_or("?"));
}

// What a reader learns of one object.
struct Reading {
    std::wstring name;
    long role = 0;
    long state = 0;
    auto operator<=>(const Reading&) const = default;
};

void PrintTo(const Reading& reading, std::ostream* out) {
    wchar_t role[64] = {};
    GetRoleTextW(DWORD(reading.role), role, 64);
    char state[16];
    std::snprintf(state, sizeof state, "0x%lx", reading.state);
    *out << '"' << Utf8(reading.name) << "\" " << reading.role << " (" << Utf8(role) << ") state "
         << state;
}

Reading Decided(Reading reading) {
    reading.state &= kDecidedStates;
    return reading;
}

// The objects that other processes hand over come through COM, which each reading enters first
// and leaves after every object is released.
class ComApartment {
public:
    ComApartment() { EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    ~ComApartment() { CoUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

struct Release {
    void operator()(IUnknown* object) const { object->Release(); }
};
using AccessiblePointer = std::unique_ptr<IAccessible, Release>;

AccessiblePointer ClientObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return AccessiblePointer(object);
}

Reading Read(IAccessible& object) {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Reading reading;
    BSTR name = nullptr;
    if (object.get_accName(self, &name) == S_OK && name != nullptr)
        reading.name.assign(name, SysStringLen(name));
    SysFreeString(name);
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(object.get_accRole(self, &value)) && value.vt == VT_I4)
        reading.role = value.lVal;
    VariantInit(&value);
    if (SUCCEEDED(object.get_accState(self, &value)) && value.vt == VT_I4)
        reading.state = value.lVal;
    return reading;
}

struct Control {
    HWND window;
    Reading reading;
};

// The window's controls as a reader walks them: the children of its client object, each read
// through its own client object. Hidden ones are left out, as readers leave them.
std::vector<Control> ReadControls(HWND window) {
    const ComApartment apartment;
    std::vector<Control> controls;
    AccessiblePointer client = ClientObject(window);
    if (client == nullptr)
        return controls;
    LONG count = 0;
    if (FAILED(client->get_accChildCount(&count)) || count <= 0)
        return controls;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(client.get(), 0, count, children.data(), &got)))
        return controls;
    for (std::size_t i = 0; i < std::size_t(got); ++i) {
        IAccessible* child = nullptr;
        if (children[i].vt == VT_DISPATCH && children[i].pdispVal != nullptr)
            children[i].pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child));
        VariantClear(&children[i]);
        if (child == nullptr)
            continue;
        AccessiblePointer held(child);
        HWND control = nullptr;
        if (FAILED(WindowFromAccessibleObject(child, &control)) || control == nullptr)
            continue;
        AccessiblePointer object = ClientObject(control);
        if (object == nullptr)
            continue;
        const Reading reading = Read(*object);
        if ((reading.state & STATE_SYSTEM_INVISIBLE) == 0)
            controls.push_back({control, reading});
    }
    return controls;
}

std::vector<Reading> DecidedReadings(const std::vector<Control>& controls) {
    std::vector<Reading> readings;
    for (const Control& control : controls)
        readings.push_back(Decided(control.reading));
    std::sort(readings.begin(), readings.end());
    return readings;
}

void PrintReadings(const char* title, const Reading& window, const std::vector<Control>& controls) {
    std::cout << title << ": ";
    PrintTo(window, &std::cout);
    std::cout << '\n';
    for (const Control& control : controls) {
        std::cout << "  ";
        PrintTo(control.reading, &std::cout);
        std::cout << '\n';
    }
    std::cout.flush();
}

HWND FindControl(const std::vector<Control>& controls, const std::string& cp1250Name) {
    const std::wstring name = ToWindowText(cp1250Name);
    for (const Control& control : controls) {
        if (control.reading.name == name && control.reading.role == ROLE_SYSTEM_PUSHBUTTON)
            return control.window;
    }
    return nullptr;
}

// A program of the Win32 front end started in a folder; ended when it is dropped.
class RunningProgram {
public:
    RunningProgram(const TempFolder& folderOfProgram, const std::string& program,
                   const std::string& arguments) {
        const std::wstring folder = ToWindowText(folderOfProgram.path());
        std::wstring commandLine = L"\"" + ToWindowText(program) + L"\"";
        if (!arguments.empty())
            commandLine += L" " + ToWindowText(arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder.c_str(), &startup, &process_))
            ADD_FAILURE() << "could not start " << program << ": " << GetLastError();
    }
    ~RunningProgram() {
        if (process_.hProcess == nullptr)
            return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, INFINITE);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Ended() const {
        return WaitForSingleObject(process_.hProcess, DWORD(kBound.count() * 1000)) ==
               WAIT_OBJECT_0;
    }

    // The visible top-level window of the program with the caption, once it shows; nullptr when
    // none shows within the bound.
    HWND WaitForWindow(const std::string& cp1250Caption) const {
        Search search{process_.dwProcessId, ToWindowText(cp1250Caption), nullptr};
        for (const auto end = Clock::now() + kBound; Clock::now() < end;) {
            EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
            if (search.found != nullptr)
                return search.found;
            std::this_thread::sleep_for(kPoll);
        }
        ADD_FAILURE() << "no window \"" << ToUtf8(cp1250Caption) << "\"";
        return nullptr;
    }

private:
    struct Search {
        DWORD process;
        std::wstring caption;
        HWND found;
    };
    static BOOL CALLBACK Match(HWND window, LPARAM parameter) {
        auto& search = *reinterpret_cast<Search*>(parameter);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t caption[256] = {};
        GetWindowTextW(window, caption, 256);
        if (process != search.process || !IsWindowVisible(window) || search.caption != caption)
            return TRUE;
        search.found = window;
        return FALSE;
    }

    PROCESS_INFORMATION process_{};
};

// The program file of the build, copied into the folder so that it runs from there.
std::string CopyInto(const TempFolder& folder, const char* built, const std::string& name) {
    const std::string copy = folder.file(name);
    std::filesystem::copy_file(NativePath(NormalizePath(built)), NativePath(copy));
    return copy;
}

// Readings of the controls' kinds, as Windows' proxies give them.
long RoleOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
        return ROLE_SYSTEM_STATICTEXT;
    case ControlKind::GroupBox:
        return ROLE_SYSTEM_GROUPING;
    case ControlKind::Button:
        return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::Edit:
    case ControlKind::PasswordEdit:
    case ControlKind::SpinEdit:
        return ROLE_SYSTEM_TEXT;
    case ControlKind::Panel:
        break;
    }
    return 0;
}

// A settings window on a program folder: "Bin" on or off, the client library's file beside the
// program or not.
struct SettingsCase {
    bool bin;
    bool clientLibrary;
};

// What a reader must find in the settings window of the case, from its description. The
// panel is drawn, not a control; each number field's spin arrows are named as the field.
std::vector<Reading> ExpectedSettings(const SettingsCase& c) {
    std::vector<Reading> expected;
    for (const ControlLayout* control : kSettingsControls) {
        if (control->kind == ControlKind::Panel)
            continue;
        bool available = true;
        if (IsBinControl(*control))
            available = c.bin;
        else if (control == &kBitBtn_Test_Pripojeni)
            // Offered where the client library lies beside the program.
            available = c.clientLibrary;
        long state = available ? 0 : STATE_SYSTEM_UNAVAILABLE;
        if (control == kSettingsDefaultButton)
            state |= STATE_SYSTEM_DEFAULT;
        if (control == kSettingsFocusOrder.front())
            state |= STATE_SYSTEM_FOCUSED;
        if (control->kind == ControlKind::PasswordEdit)
            state |= STATE_SYSTEM_PROTECTED;
        const std::wstring name = ToWindowText(ReaderName(*control));
        expected.push_back({name, RoleOf(control->kind), state});
        if (control->kind == ControlKind::SpinEdit)
            expected.push_back(
                {name, ROLE_SYSTEM_SPINBUTTON, available ? 0 : STATE_SYSTEM_UNAVAILABLE});
    }
    std::sort(expected.begin(), expected.end());
    return expected;
}

void WriteProgramFolder(const TempFolder& folder, const SettingsCase& c) {
    WriteBytes(folder.file("dbsettings.ini"),
               SuiteFile({"[Ini]", "Sekce=Účty"_cp, c.bin ? "Bin=1" : "Bin=0"}));
    WriteBytes(folder.file("DB.ini"),
               SuiteFile({"[Účty]"_cp, "Host=stary", "User=uživatel"_cp, "Database=sklad"}));
    if (c.clientLibrary)
        WriteBytes(folder.file("libmySQL.dll"), "");
}

Reading WindowReading(HWND window) {
    const ComApartment apartment;
    AccessiblePointer client = ClientObject(window);
    return client != nullptr ? Read(*client) : Reading{};
}

// The message window's text, its kind's picture and its shown buttons, the first with the focus.
std::vector<Reading> ExpectedMessage(const std::string& text, MessageKind kind,
                                     MessageButtons buttons) {
    std::vector<Reading> expected{
        {ToWindowText(LabelShownText(text, "\r\n")), ROLE_SYSTEM_STATICTEXT, 0}};
    if (KindIcon(kind) != MessageIcon::None)
        expected.push_back({L"", ROLE_SYSTEM_GRAPHIC, 0});
    bool first = true;
    for (const MessageFormButton& entry : kMessageFormButtons) {
        if (!Contains(buttons, entry.bit))
            continue;
        long state = first ? STATE_SYSTEM_FOCUSED : 0;
        if (entry.bit == kMessageFormDefault)
            state |= STATE_SYSTEM_DEFAULT;
        expected.push_back({ToWindowText(ReaderName(entry)), ROLE_SYSTEM_PUSHBUTTON, state});
        first = false;
    }
    std::sort(expected.begin(), expected.end());
    return expected;
}

class SettingsWindowReading : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsWindowReading, EachControlAsItsDescriptionSays) {
    const SettingsCase c = GetParam();
    TempFolder folder;
    WriteProgramFolder(folder, c);
    RunningProgram program(folder, CopyInto(folder, DBS_SETTINGS_PROGRAM, "dbsettings.exe"), "");
    HWND window = program.WaitForWindow(kSettingsWindowCaption);
    ASSERT_NE(window, nullptr);
    const Reading whole = WindowReading(window);
    const std::vector<Control> controls = ReadControls(window);
    PrintReadings(c.bin ? "settings window, Bin on" : "settings window, Bin off", whole, controls);
    EXPECT_EQ(whole.name, ToWindowText(kSettingsWindowCaption));
    EXPECT_EQ(DecidedReadings(controls), ExpectedSettings(c));

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

INSTANTIATE_TEST_SUITE_P(BinOffOrOn, SettingsWindowReading,
                         testing::Values(SettingsCase{false, false}, SettingsCase{true, true}));

// OK of the settings window asks before it saves; "&Ne" goes back to the window.
TEST(MessageWindowReading, TheSaveQuestionOfTheSettingsWindow) {
    const SettingsCase c{false, false};
    TempFolder folder;
    WriteProgramFolder(folder, c);
    const std::string before = ReadBytes(folder.file("DB.ini"));
    RunningProgram program(folder, CopyInto(folder, DBS_SETTINGS_PROGRAM, "dbsettings.exe"), "");
    HWND settings = program.WaitForWindow(kSettingsWindowCaption);
    ASSERT_NE(settings, nullptr);
    HWND ok = FindControl(ReadControls(settings), ReaderName(kBitBtn_Ok));
    ASSERT_NE(ok, nullptr);
    PostMessageW(ok, BM_CLICK, 0, 0);

    HWND question = program.WaitForWindow(KindCaption(kKindWarning));
    ASSERT_NE(question, nullptr);
    const Reading whole = WindowReading(question);
    const std::vector<Control> controls = ReadControls(question);
    PrintReadings("save question", whole, controls);
    EXPECT_EQ(whole.name, ToWindowText(KindCaption(kKindWarning)));
    EXPECT_EQ(DecidedReadings(controls),
              ExpectedMessage("Provedené změny jsou nevratné !!!\r\rJejich nesprávné zadání může "
                              "způsobit nefunkčnost celého programu !\r\rChcete přesto "
                              "pokračovat ?"_cp,
                              kKindWarning, kButtonsYesNo));

    HWND no = FindControl(controls, ReaderName(kMessageFormButtons[1]));
    ASSERT_NE(no, nullptr);
    PostMessageW(no, BM_CLICK, 0, 0);
    PostMessageW(settings, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
    EXPECT_EQ(ReadBytes(folder.file("DB.ini")), before);
}

TEST(MessageWindowReading, EveryButton) {
    TempFolder folder;
    RunningProgram program(folder, CopyInto(folder, DBS_WIN32_SHOW, "dbs_win32_show.exe"),
                           "buttons");
    HWND window = program.WaitForWindow(KindCaption(kKindConfirmation));
    ASSERT_NE(window, nullptr);
    const Reading whole = WindowReading(window);
    const std::vector<Control> controls = ReadControls(window);
    PrintReadings("message window with every button", whole, controls);
    const MessageButtons all = AllMessageFormButtons();
    EXPECT_EQ(DecidedReadings(controls),
              ExpectedMessage("Všech devět tlačítek."_cp, kKindConfirmation, all));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

// The window shows its "&Storno" a moment after the window itself.
TEST(ProgressWindowReading, OfferingStorno) {
    TempFolder folder;
    RunningProgram program(folder, CopyInto(folder, DBS_WIN32_SHOW, "dbs_win32_show.exe"),
                           "progress");
    HWND window = program.WaitForWindow("SQL");
    ASSERT_NE(window, nullptr);
    std::vector<Control> controls;
    for (const auto end = Clock::now() + kBound; controls.empty() && Clock::now() < end;
         std::this_thread::sleep_for(kPoll))
        controls = ReadControls(window);
    const Reading whole = WindowReading(window);
    PrintReadings("progress window", whole, controls);
    EXPECT_EQ(whole.name, L"SQL");
    EXPECT_EQ(DecidedReadings(controls),
              (std::vector<Reading>{{ToWindowText(ShownCaption(kProgressStornoCaption)),
                                     ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSED}}));
}

} // namespace
