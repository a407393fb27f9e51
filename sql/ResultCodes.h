#pragma once
// The result codes of the database layer's operations, with the values the suite knows. Each
// operation has a type of its own, so that a code cannot be passed where another operation's
// belongs, nor a bare number where a code belongs. They stay unscoped: a caller still compares
// a code with its number and hands it on as one.

#include <cstdint>

namespace dbs {

// LocalServerStart.
enum ServerStartCode : std::int32_t {
    kServerStartRequested = 0,
    kServerProgramMissing = 1, // " - not exist..."
    kServerStartRefused = 3,   // " - not execute..."
};

// SQLConnect. A failed first attempt whose local server start fails gives the start's code.
enum SQLConnectCode : std::int32_t {
    kConnectOk = 0,
    kConnectServerProgramMissing = kServerProgramMissing,
    kConnectServerStartRefused = kServerStartRefused,
    kConnectEveryAttemptFailed = 4,
    kConnectNoClientLibrary = 100,
    kConnectCancelled = 1000,
};

// SQLAttach.
enum SQLAttachCode : std::int32_t {
    kAttachOk = 0,
    kAttachFailed = 1,
};

// SQLOpen: its own codes, SQLConnect's as they are and SQLAttach's failure plus 100.
enum SQLOpenCode : std::int32_t {
    kOpenOk = 0,
    kOpenServerProgramMissing = kConnectServerProgramMissing,
    kOpenServerStartRefused = kConnectServerStartRefused,
    kOpenEveryAttemptFailed = kConnectEveryAttemptFailed,
    kOpenNoDatabase = 11,
    kOpenCannotClose = 12,
    kOpenCannotMakeLists = 13,
    kOpenNoClientLibrary = kConnectNoClientLibrary,
    kOpenCannotSelect = 100 + kAttachFailed,
    kOpenCancelled = kConnectCancelled,
};

// SQLConnect's failures, as SQLOpen gives them on.
[[nodiscard]] constexpr SQLOpenCode OpenCodeOf(SQLConnectCode code) {
    switch (code) {
    case kConnectOk:
        return kOpenOk;
    case kConnectServerProgramMissing:
        return kOpenServerProgramMissing;
    case kConnectServerStartRefused:
        return kOpenServerStartRefused;
    case kConnectEveryAttemptFailed:
        return kOpenEveryAttemptFailed;
    case kConnectNoClientLibrary:
        return kOpenNoClientLibrary;
    case kConnectCancelled:
        return kOpenCancelled;
    }
    return kOpenEveryAttemptFailed;
}

// LocalServerStart's failures, as SQLConnect gives them on.
[[nodiscard]] constexpr SQLConnectCode ConnectCodeOf(ServerStartCode code) {
    switch (code) {
    case kServerStartRequested:
        return kConnectOk;
    case kServerProgramMissing:
        return kConnectServerProgramMissing;
    case kServerStartRefused:
        return kConnectServerStartRefused;
    }
    return kConnectServerStartRefused;
}

// SQLClose.
enum SQLCloseCode : std::int32_t {
    kCloseOk = 0,               // closed, or nothing was open
    kCloseConnectionFailed = 1, // the client library failed to close the connection
    kCloseReleaseFailed = 2,    // the lists or the result could not be released
};

// SQLFreeResult.
enum SQLFreeResultCode : std::int32_t {
    kFreeResultOk = 0,
    kFreeResultFailed = 1,
};

// LogOpen.
enum LogOpenCode : std::int32_t {
    kLogOpenOk = 0,
    kLogRotationFailed = 1,
};

} // namespace dbs
