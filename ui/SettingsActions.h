#pragma once
// What the settings window does, without a toolkit: every front end runs its handlers through
// these, so that both windows read, check, ask, write and report alike. Messages go through
// the front end's message window.

#include "settings/SettingsModel.h"
#include "ui/MessageTypes.h"
#include "ui/SettingsWindowLayout.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dbs {

// The front end's message window, with help context 0.
using MessageWindowFunction =
    std::function<ModalResult(const std::string& text, MessageKind kind, MessageButtons buttons)>;

// FormCreate's reading: the settings for the program file, with the error window of each file
// that could not be read (the file and the system's error) shown before the window is.
[[nodiscard]] Settings LoadWindowSettings(const std::string& programFile,
                                          const MessageWindowFunction& show);

// Whether the field control may be edited: the fields of a file that exists and could not be
// read are disabled, since OK leaves that file alone (SaveSettings) and they show defaults.
[[nodiscard]] bool FieldEditable(const Settings& settings, const ControlLayout& control);
// Whether OK may save at all: not when the application INI file, which names the other files,
// could not be read.
[[nodiscard]] bool SaveAvailable(const Settings& settings);

// Edit_NameChange: the test button is enabled when the name holds a character above code 32
// and the client library's file lies in the program's folder.
[[nodiscard]] bool ConnectionTestAvailable(const std::string& programFile,
                                           const std::string& databaseName);

// Runs work with the program's windows blocked: they keep repainting and take no input.
using BlockedWindowsFunction = std::function<void(const std::function<void()>& work)>;

// BitBtn_Test_PripojeniClick: opens the database with the values as they stand on a fresh
// record, whose progress window shows the attempts and offers "&Storno", waiting no longer
// than the application INI file allows, and closes it again; then reports the outcome. The
// windows are blocked meanwhile, so that no second test starts and OK does not save. Writes
// nothing and changes no configuration value.
void TestConnection(const DatabaseSettings& fields, const std::string& appIniPath,
                    const BlockedWindowsFunction& blocked, const MessageWindowFunction& show);

// BitBtn_OkClick up to closing the window: takes the fields' values, checks everything before
// the question, asks, writes, and reports failures or success. True when the window closes
// (the question was answered Yes), whatever the writes gave.
[[nodiscard]] bool ConfirmAndSave(Settings& settings, const DatabaseSettings& fields,
                                  const MessageWindowFunction& show);
// ConfirmAndSave's report of the save that gave failures: for each failed file its windows
// (for one whose save happened and whose check found something else, only what it found),
// then which files hold the new values and which the old; without failures the success.
void ReportSaveOutcome(const Settings& settings, const std::vector<FileFailure>& failures,
                       const MessageWindowFunction& show);

// After OK has closed the window: the main program's command line, unless empty. A failed
// start is not reported.
void StartMainProgram(const std::string& launchCommand);

// The program's start, before the window: a program path or a first argument that
// Windows-1250 cannot hold is reported. False when the program cannot go on: without its path
// it finds no settings; a command it cannot hold is only not started after OK.
[[nodiscard]] bool ReportStartProblems(bool programPathHeld, bool launchCommandHeld,
                                       const MessageWindowFunction& show);

} // namespace dbs
