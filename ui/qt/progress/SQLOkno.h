#pragma once
// The progress window of the database access layer: a small borderless window in the middle
// of the screen that shows the message of the innermost operation under way, keeps the
// messages of the enclosing ones, blocks the program's other windows while it is up and,
// while the connection is retried, offers "&Storno".

#include "ui/qt/progress/DisabledWindows.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace dbs {

class TSQLOkno : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 292;
    static constexpr int kHeight = 73;
    static constexpr int kHeightOfferingCancel = 120;
    static constexpr int kKeptLevels = 100;

    // Creates the components; FormCreate runs at the end.
    TSQLOkno();

    // Fills the window; its caption, centred, is the shown message.
    QLabel* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label0 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QProgressBar* Gauge2 = nullptr;
    QPushButton* BitBtn_Storno = nullptr;

    // True once the user confirmed that the running operation is to be cancelled.
    bool CancelRequested = false;
    // The message of each level 1 to 100 when it was entered, level k at index k - 1.
    std::array<std::string, kKeptLevels> LevelTexts;
    // The windows that were disabled when this one appeared; enabled again when it goes.
    std::vector<DisabledWindow> DisabledWindows;

    void FormCreate();
    void BitBtn_StornoClick();

    // Sets the text of Panel1, the shown message (Windows-1250).
    void SetPanelText(const std::string& text);
    // Grows the window to offer "&Storno"; it keeps its top edge and never shrinks again.
    void EnlargeForCancel();
    // Whether the screen point lies inside the button, its edges counting as outside.
    bool PointerOverStorno(const QPoint& screenPoint) const;
};

// The program's progress window while a progress level is open; null otherwise.
extern TSQLOkno* SQLOkno;

// Makes the progress window the one that the database access layer shows, and the window
// thread's event loop the one it serves while it waits. The program calls it at its start,
// once the application object exists.
void InstallSQLOkno();

} // namespace dbs
