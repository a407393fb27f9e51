/*
 * Forwards progress, cursor and message-loop requests to objects installed at run time, and skips
 * the forwarding while none is installed. The two pointers and the cursor identifier are shared by
 * all records and have no lock, so calls belong on one thread. The installed objects are not owned
 * here and must be replaced or removed before they are destroyed.
 */
#include "sql/Progress.h"

#include "sql/SQLUnit.h"

namespace dbs {

namespace {

ProgressWindow* installedWindow = nullptr;
WindowMessages* installedMessages = nullptr;
TCursor screenCursor = crDefault;

} // namespace

ProgressWindow* InstallProgressWindow(ProgressWindow* window) {
    ProgressWindow* previous = installedWindow;
    installedWindow = window;
    return previous;
}

void ProgressPush(TSQL& record, const std::string& text) {
    if (!record.ShowProgress)
        return;
    // Switching the flag off on the record also makes its later pops and cancel offers do nothing.
    if (installedWindow == nullptr) {
        record.ShowProgress = false; // as when the window cannot be made
        return;
    }
    installedWindow->Push(record, text);
}

void ProgressPop(TSQL& record) {
    if (record.ShowProgress && installedWindow != nullptr)
        installedWindow->Pop(record);
}

void ProgressOfferCancel(TSQL& record) {
    if (record.ShowProgress && installedWindow != nullptr)
        installedWindow->OfferCancel(record);
}

void ProgressFollowPointer(const TSQL& record) {
    if (record.ShowProgress && record.ProgressDepth > 0 && installedWindow != nullptr)
        installedWindow->FollowPointer();
}

void ProgressSetShownMessage(const std::string& text) {
    if (installedWindow != nullptr)
        installedWindow->SetShownMessage(text);
}

bool ProgressCancelRequested() {
    return installedWindow != nullptr && installedWindow->CancelRequested();
}

void ProgressClearCancelRequest() {
    if (installedWindow != nullptr)
        installedWindow->ClearCancelRequest();
}

TCursor ScreenCursor() {
    return screenCursor;
}

void SetScreenCursor(TCursor cursor) {
    // Kept even without a window, so that saving and restoring the cursor still works.
    screenCursor = cursor;
    if (installedWindow != nullptr)
        installedWindow->ShowCursor(cursor);
}

TCursor BusyCursorBegin(const TSQL& record) {
    // Returned even when the cursor is left alone, because BusyCursorEnd restores without a
    // condition. In a nested pair the inner call saves crSQLWait, and the outer one brings back
    // the original.
    const TCursor saved = screenCursor;
    if (record.ShowBusyCursor && saved != crHourGlass)
        SetScreenCursor(crSQLWait);
    return saved;
}

void BusyCursorEnd(const TSQL&, TCursor saved) {
    SetScreenCursor(saved);
}

WindowMessages* InstallWindowMessages(WindowMessages* messages) {
    WindowMessages* previous = installedMessages;
    installedMessages = messages;
    return previous;
}

WindowMessages* InstalledWindowMessages() {
    return installedMessages;
}

void ProcessWindowMessages() {
    if (installedMessages != nullptr)
        installedMessages->ProcessPending();
}

} // namespace dbs
