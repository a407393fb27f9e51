#include "ui/win32/progress/WindowMessageLoop.h"

#include "sql/Progress.h"

namespace dbs {

namespace {

// The message queue's parts that are no user input: sent and posted messages (timers among
// them) and repaints.
constexpr UINT kNoInputWake = QS_SENDMESSAGE | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY;
constexpr UINT kNoInputPeek = PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT;

class Win32WindowMessages final : public WindowMessages {
public:
    // Auto-reset: one Wake ends one wait, also one that begins after it.
    Win32WindowMessages() : wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    ~Win32WindowMessages() override { CloseHandle(wake_); }
    Win32WindowMessages(const Win32WindowMessages&) = delete;
    Win32WindowMessages& operator=(const Win32WindowMessages&) = delete;

    void ProcessPending() override { Drain(true); }

    void WaitAndProcess(bool withUserInput, std::chrono::milliseconds wait) override {
        // MWMO_INPUTAVAILABLE: a message that came before the wait and was seen but left in the
        // queue ends the wait too.
        (void)MsgWaitForMultipleObjectsEx(1, &wake_, DWORD(wait.count()),
                                          withUserInput ? QS_ALLINPUT : kNoInputWake,
                                          MWMO_INPUTAVAILABLE);
        Drain(withUserInput);
    }

    void Wake() override { SetEvent(wake_); }

private:
    static void Drain(bool withUserInput) {
        MSG message;
        const UINT filter = withUserInput ? 0 : kNoInputPeek;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | filter)) {
            if (message.message == WM_QUIT) {
                // For the loop that waits for it, further out.
                PostQuitMessage(int(message.wParam));
                return;
            }
            DispatchWindowMessage(message);
        }
    }

    HANDLE wake_;
};

} // namespace

void DispatchWindowMessage(MSG& message) {
    HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root != nullptr && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void InstallWindowMessageLoop() {
    static Win32WindowMessages messages;
    InstallWindowMessages(&messages);
}

} // namespace dbs
