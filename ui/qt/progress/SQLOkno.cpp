#include "ui/qt/progress/SQLOkno.h"

#include "platform/Cp1250Literal.h"
#include "sql/Progress.h"
#include "sql/SQLUnit.h"
#include "ui/LocalizedDialog.h"
#include "ui/ProgressWindowLayout.h"
#include "ui/qt/dialogs/ButtonPictures.h"
#include "ui/qt/glue/DialogFont.h"
#include "ui/qt/glue/GeometryConversion.h"
#include "ui/qt/glue/ScreenPlacement.h"
#include "ui/qt/glue/ToolkitText.h"
#include "ui/qt/progress/DisabledWindows.h"
#include "ui/qt/progress/WaitCursor.h"
#include "ui/qt/progress/WindowMessageLoop.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>

namespace dbs {

TSQLOkno* SQLOkno = nullptr;

namespace {

// The progress operations on the one progress window of the program.
class SQLOknoProgress final : public LeveledProgress {
public:
    void ShowCursor(TCursor cursor) override { ShowScreenCursor(cursor); }

private:
    ProgressSurface* OpenSurface() override {
        SQLOkno = new TSQLOkno;
        SQLOkno->DisabledWindows = DisableOtherWindows(SQLOkno);
        return SQLOkno;
    }
    ProgressSurface* Surface() const override { return SQLOkno; }
    void CloseSurface() override {
        EnableWindowsAgain(SQLOkno->DisabledWindows);
        delete SQLOkno;
        SQLOkno = nullptr;
    }
};

} // namespace

TSQLOkno::TSQLOkno() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("SQL"));
    setFixedSize(ToQSize(kProgressWindowSize));
    setFont(DialogFont());

    Panel1 = new QLabel(this);
    Panel1->setGeometry(rect());
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(kProgressPanelBorder);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setTextFormat(Qt::PlainText);
    // The platform's sans-serif is wider than the designed font: a long message breaks into
    // lines rather than being cut off.
    Panel1->setWordWrap(true);
    Panel1->setCursor(SQLWaitCursor());
    Panel1->setAutoFillBackground(true);

    BitBtn_Storno = new QPushButton(DrawnPicture(kProgressStornoPicture),
                                    ToQString(kProgressStornoCaption), Panel1);
    BitBtn_Storno->setIconSize(QSize(kButtonPictureSize, kButtonPictureSize));
    BitBtn_Storno->setGeometry(ToQRect(kProgressStornoButton));
    BitBtn_Storno->setLayoutDirection(Qt::LeftToRight);
    // Enter presses the focused button, as in the suite's toolkit; this is no dialog, where
    // that would be the default.
    BitBtn_Storno->setAutoDefault(true);
    BitBtn_Storno->hide();
    connect(BitBtn_Storno, &QPushButton::clicked, this, &TSQLOkno::BitBtn_StornoClick);

    FormCreate();
}

void TSQLOkno::FormCreate() {
    // The panel's own colour is the button face of the palette.
    const QColor face = Panel1->palette().color(QPalette::Button);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window,
                     QColor(DarkenedChannel(face.red()), DarkenedChannel(face.green()),
                            DarkenedChannel(face.blue())));
    Panel1->setPalette(palette);
    CancelRequested = false;
}

void TSQLOkno::BitBtn_StornoClick() {
    AskToCancel(*this, ShowLocalizedDialog);
}

void TSQLOkno::SetPanelText(const std::string& text) {
    Panel1->setText(ToQString(text));
}

void TSQLOkno::ShowAndRepaint() {
    if (!isVisible()) {
        CentreOnScreen(*this);
        show();
    }
    repaint();
}

void TSQLOkno::OfferStorno() {
    setFixedSize(kProgressWindowSize.width, kProgressHeightOfferingCancel);
    Panel1->setGeometry(rect());
    BitBtn_Storno->setGeometry(ToQRect(ProgressStornoOfferingCancel()));
    if (!BitBtn_Storno->isVisible()) {
        BitBtn_Storno->show();
        // Enter and Space press it at once.
        if (isActiveWindow())
            BitBtn_Storno->setFocus();
    }
    repaint();
}

bool TSQLOkno::StornoShown() const {
    return BitBtn_Storno->isVisible();
}

bool TSQLOkno::PointerOverStorno() const {
    // The button's place within the panel, from the window's screen position; the panel's
    // border is not added.
    const Rect button{x() + BitBtn_Storno->x(), y() + BitBtn_Storno->y(), BitBtn_Storno->width(),
                      BitBtn_Storno->height()};
    const QPoint pointer = QCursor::pos();
    return PointerInsideButton(button, {pointer.x(), pointer.y()});
}

void InstallSQLOkno() {
    static SQLOknoProgress progress;
    InstallProgressWindow(&progress);
    InstallWindowMessageLoop();
}

} // namespace dbs
