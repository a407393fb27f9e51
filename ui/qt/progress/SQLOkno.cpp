#include "ui/qt/progress/SQLOkno.h"

#include "platform/Cp1250Literal.h"
#include "sql/Progress.h"
#include "sql/SQLUnit.h"
#include "ui/qt/dialogs/ButtonPictures.h"
#include "ui/qt/dialogs/DialogFont.h"
#include "ui/qt/dialogs/LocalizedDialog.h"
#include "ui/qt/dialogs/WidgetText.h"
#include "ui/qt/dialogs/WindowPlacement.h"
#include "ui/qt/progress/DisabledWindows.h"
#include "ui/qt/progress/SQLWaitCursor.h"
#include "ui/qt/progress/WindowMessageLoop.h"

#include <QCursor>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace dbs {

TSQLOkno* SQLOkno = nullptr;

namespace {

// A channel less ten percent of itself, rounded half to even: 255 gives 229, 245 gives 221.
int Darkened(int channel) {
    const int tenth = channel / 10;
    const int rest = channel % 10;
    const bool roundsUp = rest > 5 || (rest == 5 && tenth % 2 == 1);
    return channel - (tenth + (roundsUp ? 1 : 0));
}

QLabel* HiddenLabel(QWidget* panel, const char* caption, QRect place) {
    auto* label = new QLabel(QString::fromLatin1(caption), panel);
    label->setGeometry(place);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->hide();
    return label;
}

QProgressBar* HiddenGauge(QWidget* panel, QRect place) {
    auto* gauge = new QProgressBar(panel);
    gauge->setGeometry(place);
    gauge->setRange(0, 0);
    gauge->setValue(0);
    gauge->hide();
    return gauge;
}

// The progress operations on the one progress window of the program.
class SQLOknoProgress final : public ProgressWindow {
public:
    void Push(TSQL& record, const std::string& text) override {
        if (record.ProgressDepth == 0) {
            SQLOkno = new TSQLOkno;
            SQLOkno->DisabledWindows = DisableOtherWindows(SQLOkno);
        } else if (SQLOkno == nullptr) {
            // Levels are open on another window that is gone: none can show this one.
            record.ShowProgress = false;
            return;
        }
        SQLOkno->SetPanelText(text);
        if (!SQLOkno->isVisible()) {
            CentreOnScreen(*SQLOkno);
            SQLOkno->show();
        }
        SQLOkno->repaint();
        const std::int32_t depth = ++record.ProgressDepth;
        if (depth <= TSQLOkno::kKeptLevels)
            SQLOkno->LevelTexts[static_cast<std::size_t>(depth - 1)] = text;
    }

    void Pop(TSQL& record) override {
        if (record.ProgressDepth <= 0)
            return;
        const std::int32_t depth = --record.ProgressDepth;
        if (SQLOkno == nullptr)
            return;
        if (depth > 0) {
            // Returning to a level above the hundredth, whose text was not kept, leaves the
            // shown message as it is.
            if (depth <= TSQLOkno::kKeptLevels)
                SQLOkno->SetPanelText(SQLOkno->LevelTexts[static_cast<std::size_t>(depth - 1)]);
            return;
        }
        EnableWindowsAgain(SQLOkno->DisabledWindows);
        record.ProgressValues = {};
        delete SQLOkno;
        SQLOkno = nullptr;
    }

    void OfferCancel(TSQL& record) override {
        if (record.ProgressDepth == 0 || SQLOkno == nullptr)
            return;
        SQLOkno->EnlargeForCancel();
        SQLOkno->repaint();
        if (ApplyPointerRule())
            ProcessWindowMessages(); // a click on "&Storno" is handled here
    }

    void FollowPointer() override {
        if (SQLOkno != nullptr && SQLOkno->BitBtn_Storno->isVisible())
            (void)ApplyPointerRule();
    }

    void SetShownMessage(const std::string& text) override {
        if (SQLOkno != nullptr)
            SQLOkno->SetPanelText(text);
    }

    bool CancelRequested() const override { return SQLOkno != nullptr && SQLOkno->CancelRequested; }

    void ClearCancelRequest() override {
        if (SQLOkno != nullptr)
            SQLOkno->CancelRequested = false;
    }

    void ShowCursor(TCursor cursor) override { ShowScreenCursor(cursor); }

private:
    // The default cursor while the pointer rests on "&Storno", else the SQL-wait cursor; whether
    // it rests there.
    static bool ApplyPointerRule() {
        const bool overStorno = SQLOkno->PointerOverStorno(QCursor::pos());
        const TCursor wanted = overStorno ? crDefault : crSQLWait;
        if (ScreenCursor() != wanted)
            SetScreenCursor(wanted);
        return overStorno;
    }
};

} // namespace

TSQLOkno::TSQLOkno() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("SQL"));
    setFixedSize(kWidth, kHeight);
    setFont(DialogFont());

    Panel1 = new QLabel(this);
    Panel1->setGeometry(rect());
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(3);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setTextFormat(Qt::PlainText);
    // The platform's sans-serif is wider than the designed font: a long message breaks into
    // lines rather than being cut off.
    Panel1->setWordWrap(true);
    Panel1->setCursor(SQLWaitCursor());
    Panel1->setAutoFillBackground(true);

    Label1 = HiddenLabel(Panel1, "Label1", {16, 8, 32, 13});
    Label2 = HiddenLabel(Panel1, "Label2", {16, 40, 32, 13});
    Label0 = HiddenLabel(Panel1, "Label0", {240, 8, 39, 13});
    QFont bold = Label0->font();
    bold.setBold(true);
    Label0->setFont(bold);
    Gauge1 = HiddenGauge(Panel1, {56, 8, 100, 20});
    Gauge2 = HiddenGauge(Panel1, {56, 40, 100, 20});

    BitBtn_Storno =
        new QPushButton(MessageButtonPicture(kButtonCancel), ToQString("&Storno"), Panel1);
    BitBtn_Storno->setIconSize(MessageButtonPictureSize(kButtonCancel));
    BitBtn_Storno->setGeometry(195, 32, 75, 25);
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
                     QColor(Darkened(face.red()), Darkened(face.green()), Darkened(face.blue())));
    Panel1->setPalette(palette);
    CancelRequested = false;
    Label0->clear();
    Label1->clear();
    Label2->clear();
}

void TSQLOkno::BitBtn_StornoClick() {
    if (ShowLocalizedDialog("Chcete opravdu operaci přerušit ?"_cp, kKindWarning, kButtonsYesNo,
                            0) == kResultYes)
        CancelRequested = true;
}

void TSQLOkno::SetPanelText(const std::string& text) {
    Panel1->setText(ToQString(text));
}

void TSQLOkno::EnlargeForCancel() {
    setFixedSize(kWidth, kHeightOfferingCancel);
    Panel1->setGeometry(0, 0, kWidth, kHeightOfferingCancel);
    BitBtn_Storno->show();
    BitBtn_Storno->move(BitBtn_Storno->x(), Panel1->height() - BitBtn_Storno->height() - 15);
}

bool TSQLOkno::PointerOverStorno(const QPoint& screenPoint) const {
    // The button's place within the panel, from the window's screen position; the panel's
    // border is not added.
    const int left = x() + BitBtn_Storno->x();
    const int top = y() + BitBtn_Storno->y();
    const int right = left + BitBtn_Storno->width();
    const int bottom = top + BitBtn_Storno->height();
    return left < screenPoint.x() && screenPoint.x() < right && top < screenPoint.y() &&
           screenPoint.y() < bottom;
}

void InstallSQLOkno() {
    static SQLOknoProgress progress;
    InstallProgressWindow(&progress);
    InstallWindowMessageLoop();
}

} // namespace dbs
