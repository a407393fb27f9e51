// The Win32 progress window and the window thread's waits under Wine, with the client library
// built for Windows: the program's other windows are disabled and refuse to close while it is
// up and get their focus back after; a host that accepts and never answers ends within its
// bound while the windows repaint; "&Storno" gives up a waiting retry at once.

#include "clientlib/mysql.h"
#include "platform/Cp1250Literal.h"
#include "platform/Paths.h"
#include "platform/ServiceImagePath.h"
#include "platform/windows/ServiceKey.h"
#include "sql/OpenClose.h"
#include "sql/Progress.h"
#include "sql/SQLUnit.h"
#include "tests/support/Files.h"
#include "ui/ProgressWindowLayout.h"
#include "ui/win32/glue/ToolkitText.h"
#include "ui/win32/progress/SQLOkno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <winsock2.h>
// After winsock2.h, which must come before it.
#include <windows.h>

using namespace dbs;
using namespace dbs::test;

namespace {

using Clock = std::chrono::steady_clock;

// Longer than any wait between window messages that a user may notice.
constexpr long long kResponsiveMs = 200;

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Runs an action from a timer of the window thread every 20 ms while the code under test runs
// on it, and keeps the longest time between two runs: how long the thread was away.
class Ticker {
public:
    explicit Ticker(std::function<void()> action) : action_(std::move(action)) {
        current_ = this;
        last_ = Clock::now();
        timer_ = SetTimer(nullptr, 0, 20, Tick);
    }
    ~Ticker() { Stop(); }
    void Stop() {
        if (timer_ != 0)
            KillTimer(nullptr, timer_);
        timer_ = 0;
        current_ = nullptr;
    }
    long long longestGapMs() const { return longest_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        Ticker* self = current_;
        if (self == nullptr)
            return;
        self->longest_ = std::max(self->longest_, MsSince(self->last_));
        self->last_ = Clock::now();
        self->action_();
    }

    static inline Ticker* current_ = nullptr;
    std::function<void()> action_;
    UINT_PTR timer_ = 0;
    Clock::time_point last_;
    long long longest_ = 0;
};

// Stands for the settings window: a top-level window with a focused button; counts its
// repaints.
class OtherWindow {
public:
    OtherWindow() {
        static const ATOM windowClass = [] {
            WNDCLASSW description{};
            description.lpfnWndProc = Procedure;
            description.hInstance = GetModuleHandleW(nullptr);
            description.lpszClassName = L"dbs.test.Other";
            return RegisterClassW(&description);
        }();
        (void)windowClass;
        window_ = CreateWindowExW(0, L"dbs.test.Other", L"Other", WS_OVERLAPPEDWINDOW, 10, 10, 300,
                                  200, nullptr, nullptr, GetModuleHandleW(nullptr), this);
        button_ = CreateWindowExW(0, L"BUTTON", L"&Test", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10,
                                  10, 80, 25, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
        SetFocus(button_);
        ProcessWindowMessages();
    }
    ~OtherWindow() { DestroyWindow(window_); }
    HWND window() const { return window_; }
    HWND button() const { return button_; }
    int paints() const { return paints_; }
    int closeRequests() const { return closeRequests_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(
                                  reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<OtherWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_PAINT)
            ++self->paints_;
        if (self != nullptr && message == WM_CLOSE) {
            // As the settings window does: closes only while it takes input.
            ++self->closeRequests_;
            if (!IsWindowEnabled(window))
                return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    HWND button_ = nullptr;
    int paints_ = 0;
    int closeRequests_ = 0;
};

// A host on a free port of 127.0.0.1 that accepts connections and never answers; refuses them
// until Listen. Its end closes every connection.
class SilentHost {
public:
    SilentHost() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        server_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(server_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        int length = sizeof address;
        getsockname(server_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentHost() {
        closesocket(server_);
        if (acceptor_.joinable())
            acceptor_.join();
        for (SOCKET held : held_)
            closesocket(held);
        WSACleanup();
    }
    SilentHost(const SilentHost&) = delete;
    SilentHost& operator=(const SilentHost&) = delete;

    void Listen() {
        listen(server_, 8);
        acceptor_ = std::thread([this] {
            for (;;) {
                const SOCKET connection = accept(server_, nullptr, nullptr);
                if (connection == INVALID_SOCKET)
                    return;
                held_.push_back(connection);
                ++accepted_;
            }
        });
    }
    int port() const { return port_; }
    int accepted() const { return accepted_.load(); }

private:
    SOCKET server_ = INVALID_SOCKET;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<SOCKET> held_;
    std::atomic<int> accepted_{0};
};

struct CaptionSearch {
    std::wstring caption;
    HWND found = nullptr;
};

// A callback of Windows' own convention (a lambda has none on 32-bit Windows).
BOOL CALLBACK MatchCaption(HWND window, LPARAM parameter) {
    auto& wanted = *reinterpret_cast<CaptionSearch*>(parameter);
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    if (IsWindowVisible(window) && wanted.caption == caption) {
        wanted.found = window;
        return FALSE;
    }
    return TRUE;
}

// The visible modal dialog of this thread with the caption, if any.
HWND DialogCaptioned(const std::string& cp1250Caption) {
    CaptionSearch search{ToWindowText(cp1250Caption)};
    EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Presses the dialog's button of the caption.
void PressButton(HWND dialog, const std::string& cp1250Caption) {
    const std::wstring caption = ToWindowText(cp1250Caption);
    HWND button = FindWindowExW(dialog, nullptr, L"BUTTON", caption.c_str());
    ASSERT_NE(button, nullptr);
    SendMessageW(button, BM_CLICK, 0, 0);
}

Rect WindowRectOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}

class ProgressOnWindows : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSQLOkno();
        record_->ShowProgress = true;
        SetCursorPos(0, 0);
    }
    void TearDown() override {
        while (record_->ProgressDepth > 0)
            ProgressPop(*record_);
        // The screen cursor belongs to the program, not to one test.
        SetScreenCursor(crDefault);
    }

    std::unique_ptr<TSQL> record_ = std::make_unique<TSQL>();
    OtherWindow other_;
};

TEST_F(ProgressOnWindows, TheOtherWindowsAreBlockedWhileItIsUpAndGetTheirFocusBack) {
    ProgressPush(*record_, "Kontroluje se dynamická knihovna..."_cp);
    ASSERT_NE(SQLOkno, nullptr);
    EXPECT_TRUE(IsWindowVisible(SQLOkno->Window()));
    EXPECT_FALSE(IsWindowEnabled(other_.window()));
    EXPECT_EQ(SQLOkno->PanelText(), "Kontroluje se dynamická knihovna..."_cp.str());
    const Rect shown = WindowRectOf(SQLOkno->Window());
    EXPECT_EQ(shown.size(), kProgressWindowSize);
    EXPECT_FALSE(IsWindowVisible(SQLOkno->StornoButton()));

    // Close requests, as from the close boxes, are refused by both windows.
    PostMessageW(other_.window(), WM_CLOSE, 0, 0);
    PostMessageW(SQLOkno->Window(), WM_CLOSE, 0, 0);
    ProcessWindowMessages();
    EXPECT_EQ(other_.closeRequests(), 1);
    EXPECT_TRUE(IsWindow(other_.window()));
    EXPECT_TRUE(IsWindow(SQLOkno->Window()));

    // Offering "&Storno" grows the window downward; its top edge stays.
    ProgressOfferCancel(*record_);
    const Rect offering = WindowRectOf(SQLOkno->Window());
    EXPECT_EQ(offering.topLeft(), shown.topLeft());
    EXPECT_EQ(offering.size(), (Size{kProgressWindowSize.width, kProgressHeightOfferingCancel}));
    EXPECT_TRUE(IsWindowVisible(SQLOkno->StornoButton()));
    EXPECT_EQ(GetFocus(), SQLOkno->StornoButton()); // Enter or Space presses it at once
    const Rect storno = WindowRectOf(SQLOkno->StornoButton());
    const Rect designed = ProgressStornoOfferingCancel();
    EXPECT_EQ(storno, (Rect{offering.left + designed.left, offering.top + designed.top,
                            designed.width, designed.height}));

    // The pointer rule: the default cursor on the button, the SQL-wait cursor elsewhere.
    SetCursorPos(storno.left + storno.width / 2, storno.top + storno.height / 2);
    ProgressFollowPointer(*record_);
    EXPECT_EQ(ScreenCursor(), crDefault);
    SetCursorPos(0, 0);
    ProgressFollowPointer(*record_);
    EXPECT_EQ(ScreenCursor(), crSQLWait);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_APPSTARTING));

    // An inner level shows its text; leaving it shows the outer one's again.
    ProgressPush(*record_, "inner");
    EXPECT_EQ(SQLOkno->PanelText(), "inner");
    ProgressPop(*record_);
    EXPECT_EQ(SQLOkno->PanelText(), "Kontroluje se dynamická knihovna..."_cp.str());

    ProgressPop(*record_);
    EXPECT_EQ(SQLOkno, nullptr);
    EXPECT_TRUE(IsWindowEnabled(other_.window()));
    EXPECT_EQ(GetFocus(), other_.button());
}

TEST_F(ProgressOnWindows, StornoAsksAndOnlyYesRequestsTheCancel) {
    ProgressPush(*record_, "connect");
    ProgressOfferCancel(*record_);
    for (const std::string& caption : {"&Ne"_cp.str(), "&Ano"_cp.str()}) {
        bool asked = false;
        Ticker ticker([&] {
            if (HWND question = DialogCaptioned("Varování"_cp); question != nullptr && !asked) {
                asked = true;
                PressButton(question, caption);
            }
        });
        SendMessageW(SQLOkno->StornoButton(), BM_CLICK, 0, 0);
        EXPECT_TRUE(asked);
        EXPECT_EQ(ProgressCancelRequested(), caption == "&Ano");
    }
    ProgressClearCancelRequest();
    EXPECT_FALSE(ProgressCancelRequested());
}

class HangingHostOnWindows : public ProgressOnWindows {
protected:
    void SetUp() override {
        ProgressOnWindows::SetUp();
        ASSERT_GE(LoadClientLibrary(nullptr), ClientLibraryEntryPointMissing);
        RemoveServiceKey();
        SetServiceRoot(root_.path());
    }
    void TearDown() override {
        SetServiceRoot("");
        RemoveServiceKey();
        FreeClientLibrary();
        ProgressOnWindows::TearDown();
    }
    static void RemoveServiceKey() {
        (void)RegDeleteTreeW(HKEY_CURRENT_USER, kTestServiceParentKey);
    }
    // The service "MySQL" of the test's own registry key, whose server program only writes down
    // that it was started.
    void InstallServer() {
        const std::string server = root_.file("mysqld.exe");
        std::filesystem::copy_file(NativePath(NormalizePath(DBS_START_MARKER)), NativePath(server),
                                   std::filesystem::copy_options::overwrite_existing);
        const std::wstring key = std::wstring(kTestServiceParentKey) + L"\\" + kServiceKey;
        const std::wstring value = NativePath(server).wstring();
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"ImagePath", REG_SZ,
                                  value.c_str(), DWORD((value.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

    TempFolder root_;
    std::string msg_;
};

TEST_F(HangingHostOnWindows, SilentHostEndsWithinTheBoundWhileTheWindowsRepaint) {
    SilentHost silent;
    silent.Listen();
    record_->Timeouts = {1, 1, 1};
    const int paintsBefore = other_.paints();
    Ticker ticker([this] { InvalidateRect(other_.window(), nullptr, TRUE); });
    const auto start = Clock::now();
    // A server took the connection: no local server is started, the first attempt decides.
    EXPECT_EQ(SQLOpen(*record_, "127.0.0.1", "u", "p", "db", silent.port(), msg_), 4);
    const long long ms = MsSince(start);
    ticker.Stop();
    EXPECT_GE(ms, 900);
    EXPECT_LT(ms, 5000);
    const std::string czech = "Server neodpověděl v časovém limitu...\r"_cp;
    EXPECT_EQ(msg_.substr(0, czech.size()), czech) << msg_;
    EXPECT_EQ(silent.accepted(), 1);
    std::printf("longest gap between window messages: %lld ms; repaints: %d\n",
                ticker.longestGapMs(), other_.paints() - paintsBefore);
    EXPECT_LT(ticker.longestGapMs(), kResponsiveMs);
    EXPECT_GE(other_.paints() - paintsBefore, 10);
    EXPECT_EQ(record_->ConnectionHandle, nullptr);
}

TEST_F(HangingHostOnWindows, StornoGivesUpAWaitingRetryAtOnce) {
    // Refused at first; the local server is "started", and then the host accepts and never
    // answers. A bound far beyond the test: only "&Storno" can end the retry.
    auto silent = std::make_unique<SilentHost>();
    InstallServer();
    record_->Timeouts = {120, 120, 120};
    const auto start = Clock::now();
    long long hangingSince = -1, clickedAt = -1, askedAt = -1;
    TCursor cursorOverStorno = crSQLWait;
    Ticker ticker([&] {
        if (HWND question = DialogCaptioned("Varování"_cp); question != nullptr && askedAt < 0) {
            askedAt = MsSince(start);
            PressButton(question, "&Ano"_cp);
            return;
        }
        if (clickedAt >= 0 || SQLOkno == nullptr)
            return;
        if (hangingSince < 0 &&
            SQLOkno->PanelText().find("(connect: 1. pokus)") != std::string::npos) {
            silent->Listen();
            hangingSince = 0;
        }
        if (hangingSince == 0 && silent->accepted() == 1) {
            hangingSince = MsSince(start);
            const Rect storno = WindowRectOf(SQLOkno->StornoButton());
            SetCursorPos(storno.left + storno.width / 2, storno.top + storno.height / 2);
        }
        if (hangingSince > 0 && MsSince(start) - hangingSince >= 300) {
            cursorOverStorno = ScreenCursor();
            clickedAt = MsSince(start);
            // Posted, as a click comes: the question runs in the window thread's wait.
            PostMessageW(SQLOkno->StornoButton(), BM_CLICK, 0, 0);
        }
    });
    EXPECT_EQ(SQLOpen(*record_, "127.0.0.1", "u", "p", "db", silent->port(), msg_), 1000);
    const long long returnedAt = MsSince(start);
    ticker.Stop();
    EXPECT_EQ(msg_, "Uživatel stornoval..."_cp.str());
    ASSERT_GE(clickedAt, 0) << "the retry never waited for the silent host";
    std::printf("question %lld ms after the click, back %lld ms after the answer; longest gap "
                "between window messages: %lld ms\n",
                askedAt - clickedAt, returnedAt - askedAt, ticker.longestGapMs());
    EXPECT_EQ(cursorOverStorno, crDefault);
    EXPECT_LT(askedAt - clickedAt, kResponsiveMs);
    EXPECT_LT(returnedAt - askedAt, kResponsiveMs);
    EXPECT_LT(ticker.longestGapMs(), kResponsiveMs);
    EXPECT_EQ(record_->ConnectionHandle, nullptr);
    EXPECT_EQ(record_->ProgressDepth, 0);
    EXPECT_EQ(SQLOkno, nullptr);
    EXPECT_TRUE(IsWindowEnabled(other_.window()));
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_TRUE(std::filesystem::exists(NativePath(root_.file("mysqld.exe.started"))));

    // The given-up attempt still waits; once the host lets go, its handle is closed on its own
    // thread and the library may be unloaded.
    silent.reset();
    const auto unloading = Clock::now();
    FreeClientLibrary();
    EXPECT_LT(MsSince(unloading), 5000);
}

} // namespace
