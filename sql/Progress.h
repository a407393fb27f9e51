#pragma once
// The progress window and the busy cursor as the database access layer sees them. The layer
// links no widgets: the progress window (ui/qt/progress, TSQLOkno) is installed by the program at
// its start as the ProgressWindow that these operations use. Without one no progress window
// can be made, so a record that asks for one has ShowProgress switched off, as when making
// the window fails.

#include <chrono>
#include <cstdint>
#include <string>

namespace dbs {

struct TSQL;

// The toolkit's cursor identifiers.
using TCursor = std::int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crSQLWait = -17;

// What the progress window does. Push, Pop and OfferCancel are called only for a record whose
// ShowProgress is true; the others only while a level is open.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void Push(TSQL& record, const std::string& text) = 0;
    virtual void Pop(TSQL& record) = 0;
    virtual void OfferCancel(TSQL& record) = 0;
    // While the window offers "&Storno": the default cursor while the pointer rests on the
    // button, the SQL-wait cursor elsewhere. Processes nothing.
    virtual void FollowPointer() {}
    virtual void SetShownMessage(const std::string& text) = 0;
    virtual bool CancelRequested() const = 0;
    virtual void ClearCancelRequest() = 0;
    // Puts cursor on the screen; the identifier itself is kept by ScreenCursor.
    virtual void ShowCursor(TCursor cursor) = 0;
};

// Installs window (null: none) and gives back the one installed before.
ProgressWindow* InstallProgressWindow(ProgressWindow* window);

// Enters a new progress level that shows text; the first level opens the window.
void ProgressPush(TSQL& record, const std::string& text);
// Leaves the innermost level: the enclosing level's text shows again, or the window closes.
void ProgressPop(TSQL& record);
// Enlarges the window with its "&Storno" button and, while the pointer rests on the button,
// processes pending window messages once.
void ProgressOfferCancel(TSQL& record);
// While the record's progress window is up: applies its pointer rule again, for a pointer that
// moved while the layer waits for the server.
void ProgressFollowPointer(const TSQL& record);
// While a level is open: replaces the shown text without entering a level.
void ProgressSetShownMessage(const std::string& text);
// While a level is open: whether the user confirmed "&Storno", and forgetting it.
[[nodiscard]] bool ProgressCancelRequested();
void ProgressClearCancelRequest();

// The screen cursor: one identifier for the whole program, shown through the progress window.
[[nodiscard]] TCursor ScreenCursor();
void SetScreenCursor(TCursor cursor);
// Returns the screen cursor as it was and, when the record's ShowBusyCursor is true and the
// cursor is not the hourglass, shows the SQL-wait cursor.
[[nodiscard]] TCursor BusyCursorBegin(const TSQL& record);
// Sets the screen cursor to saved, the value that the matching BusyCursorBegin returned.
void BusyCursorEnd(const TSQL& record, TCursor saved);

// The window thread's message loop, which the program's windows install beside the progress
// window (ui/qt/progress). Without one the thread has no windows to serve.
class WindowMessages {
public:
    virtual ~WindowMessages() = default;
    // Processes all pending window messages once.
    virtual void ProcessPending() = 0;
    // Waits until a message comes, Wake is called or wait has passed, and processes what came;
    // user input only when withUserInput (else it waits, as it would for a blocked thread).
    virtual void WaitAndProcess(bool withUserInput, std::chrono::milliseconds wait) = 0;
    // From any thread: ends a WaitAndProcess under way at once.
    virtual void Wake() = 0;
};

// Installs messages (null: none) and gives back the one installed before.
WindowMessages* InstallWindowMessages(WindowMessages* messages);
[[nodiscard]] WindowMessages* InstalledWindowMessages();

// Processes all pending window messages once; nothing without a message loop.
void ProcessWindowMessages();

} // namespace dbs
