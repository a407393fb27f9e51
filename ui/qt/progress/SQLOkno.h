#pragma once
// The progress window of the database access layer: a small borderless window in the middle
// of the screen that shows the message of the innermost operation under way, keeps the
// messages of the enclosing ones, blocks the program's other windows while it is up and,
// while the connection is retried, offers "&Storno".

#include "ui/ProgressLevels.h"
#include "ui/ProgressWindow.h"
#include "ui/qt/progress/DisabledWindows.h"

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace dbs {

class TSQLOkno : public QWidget, public ProgressSurface {
    Q_OBJECT

public:
    // Creates the components; FormCreate runs at the end.
    TSQLOkno();

    // Fills the window; its caption, centred, is the shown message.
    QLabel* Panel1 = nullptr;
    QPushButton* BitBtn_Storno = nullptr;

    // The windows that were disabled when this one appeared; enabled again when it goes.
    std::vector<DisabledWindow> DisabledWindows;

    void FormCreate();
    void BitBtn_StornoClick();

    // Sets the text of Panel1, the shown message (Windows-1250).
    void SetPanelText(const std::string& text) override;
    void ShowAndRepaint() override;
    void OfferStorno() override;
    bool StornoShown() const override;
    bool PointerOverStorno() const override;
};

// The program's progress window while a progress level is open; null otherwise.
extern TSQLOkno* SQLOkno;

} // namespace dbs
