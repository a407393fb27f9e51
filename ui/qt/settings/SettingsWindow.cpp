#include "ui/qt/settings/SettingsWindow.h"

#include "settings/ErrorWindow.h"
#include "settings/SettingsModel.h"
#include "ui/SettingsActions.h"
#include "ui/SettingsWindowLayout.h"
#include "ui/qt/dialogs/ButtonPictures.h"
#include "ui/qt/dialogs/MessagesCZ.h"
#include "ui/qt/glue/DialogFont.h"
#include "ui/qt/glue/GeometryConversion.h"
#include "ui/qt/glue/ScreenPlacement.h"
#include "ui/qt/glue/ToolkitText.h"
#include "ui/qt/settings/Cp1250Edit.h"
#include "ui/qt/settings/NumberSpinEdit.h"
#include "ui/qt/settings/WindowConnectionTest.h"
#include "ui/qt/settings/WindowPictures.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <algorithm>
#include <limits>

namespace dbs {

namespace {

QLabel* MakeLabel(QWidget* parent, const ControlLayout& control, QWidget* buddy) {
    auto* label = new QLabel(ToQString(control.caption), parent);
    label->setGeometry(ToQRect(control.rect));
    if (buddy != nullptr)
        label->setBuddy(buddy);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const ControlLayout& control) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(ToQRect(control.rect));
    edit->setValidator(new Cp1250Validator(edit));
    // The files hold values of any length; the edit must not cut what it shows.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

QIcon Picture(ButtonPicture picture) {
    switch (picture) {
    case ButtonPicture::Tick:
        return MessageButtonPicture(kButtonYes);
    case ButtonPicture::RedCross:
        return RedCrossPicture();
    case ButtonPicture::QuestionMark:
        return QuestionMarkPicture();
    case ButtonPicture::None:
        break;
    }
    return {};
}

QPushButton* MakeButton(QWidget* parent, const ControlLayout& control) {
    auto* button = new QPushButton(Picture(control.picture), ToQString(control.caption), parent);
    button->setGeometry(ToQRect(control.rect));
    button->setIconSize(QSize(kButtonPictureSize, kButtonPictureSize));
    // Enter presses the focused button, as in the suite's toolkit; the default button answers
    // it only while the focus is on a control that is not a button.
    button->setAutoDefault(true);
    return button;
}

// The suite's password edit shows "*" for every character, whatever the style would draw.
class AsteriskPasswordStyle : public QProxyStyle {
public:
    explicit AsteriskPasswordStyle(QObject* owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
        setParent(owner);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The edits let in only what Windows-1250 holds, so the conversion always succeeds.
std::string TextOf(const QLineEdit* edit) {
    return FromQString(edit->text()).value_or(std::string());
}

void ShowError(const std::string& text) {
    (void)ShowSettingsMessage(text, kKindError, kButtonsOk);
}

} // namespace

void InstallMessageWindows() {
    SetErrorWindow(ShowError);
}

TForm1::TForm1(const std::string& launchCommand, const std::string& programFile, QWidget* parent)
    : QDialog(parent), LaunchCommand(launchCommand), programFile_(programFile) {
    CreateComponents();
    FormCreate();
}

void TForm1::CreateComponents() {
    setWindowTitle(ToQString(kSettingsWindowCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(SettingsWindowIcon());
    setFont(DialogFont());
    setFixedSize(ToQSize(kSettingsWindowClient));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    GroupBox1 = new QGroupBox(ToQString(kGroupBox1.caption), this);
    GroupBox1->setGeometry(ToQRect(kGroupBox1.rect));
    QFont bold = font();
    bold.setBold(true);
    GroupBox1->setFont(bold);

    Edit_Host = MakeEdit(GroupBox1, kEdit_Host);
    Edit_User = MakeEdit(GroupBox1, kEdit_User);
    Edit_Password = MakeEdit(GroupBox1, kEdit_Password);
    Edit_Password->setEchoMode(QLineEdit::Password);
    Edit_Password->setStyle(new AsteriskPasswordStyle(Edit_Password));
    Edit_Name = MakeEdit(GroupBox1, kEdit_Name);
    Label1 = MakeLabel(GroupBox1, kLabel1, Edit_Host);
    Label2 = MakeLabel(GroupBox1, kLabel2, Edit_User);
    Label3 = MakeLabel(GroupBox1, kLabel3, Edit_Password);
    Label4 = MakeLabel(GroupBox1, kLabel4, Edit_Name);
    // The group's bold font shows only in its caption.
    QFont normal = font();
    normal.setBold(false);
    for (QWidget* child : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Edit_Host,
                                                          Edit_User, Edit_Password, Edit_Name})
        child->setFont(normal);

    SpinEdit1 = new NumberSpinEdit(kSizeMinimum, kSizeMaximum, this);
    SpinEdit1->setGeometry(ToQRect(kSpinEdit1.rect));
    SpinEdit2 = new NumberSpinEdit(kSizeMinimum, kSizeMaximum, this);
    SpinEdit2->setGeometry(ToQRect(kSpinEdit2.rect));
    Label5 = MakeLabel(this, kLabel5, SpinEdit1);
    Label6 = MakeLabel(this, kLabel6, nullptr);
    Label7 = MakeLabel(this, kLabel7, SpinEdit2);

    BitBtn_Test_Pripojeni = MakeButton(this, kBitBtn_Test_Pripojeni);

    Panel1 = new QFrame(this);
    Panel1->setGeometry(ToQRect(kPanel1.rect));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    BitBtn_Ok = MakeButton(Panel1, kBitBtn_Ok);
    BitBtn_Ok->setDefault(true);
    BitBtn_Storno = MakeButton(Panel1, kBitBtn_Storno);

    // Labels sized by their text, as the suite's labels size themselves.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
        label->resize(label->sizeHint());

    // Object names are the components' names, so that a window check can say which one failed.
    const std::pair<QWidget*, const ControlLayout*> components[] = {
        {Label1, &kLabel1},       {Label2, &kLabel2},
        {Label3, &kLabel3},       {Label4, &kLabel4},
        {Label5, &kLabel5},       {Label6, &kLabel6},
        {Label7, &kLabel7},       {Panel1, &kPanel1},
        {BitBtn_Ok, &kBitBtn_Ok}, {BitBtn_Storno, &kBitBtn_Storno},
        {GroupBox1, &kGroupBox1}, {Edit_Host, &kEdit_Host},
        {Edit_User, &kEdit_User}, {Edit_Password, &kEdit_Password},
        {Edit_Name, &kEdit_Name}, {SpinEdit1, &kSpinEdit1},
        {SpinEdit2, &kSpinEdit2}, {BitBtn_Test_Pripojeni, &kBitBtn_Test_Pripojeni}};
    for (const auto& [widget, control] : components)
        widget->setObjectName(
            QString::fromLatin1(control->name.data(), qsizetype(control->name.size())));
    static_assert(std::size(components) == kSettingsControls.size());
    QWidget* previous = nullptr;
    for (const ControlLayout* control : kSettingsFocusOrder) {
        QWidget* widget = findChild<QWidget*>(ToQString(std::string(control->name)));
        if (previous != nullptr)
            setTabOrder(previous, widget);
        previous = widget;
    }
    setObjectName(QStringLiteral("Form1"));

    connect(Edit_Name, &QLineEdit::textChanged, this, [this] { Edit_NameChange(); });
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { BitBtn_OkClick(); });
    connect(BitBtn_Storno, &QPushButton::clicked, this, [this] { BitBtn_StornoClick(); });
    connect(BitBtn_Test_Pripojeni, &QPushButton::clicked, this,
            [this] { BitBtn_Test_PripojeniClick(); });
}

void TForm1::FormCreate() {
    settings_ = LoadWindowSettings(programFile_, ShowSettingsMessage);
    const ConfigurationValues& config = settings_.Config;
    const DatabaseSettings& values = settings_.Values;

    Edit_Host->setText(ToQString(values.Host));
    Edit_User->setText(ToQString(values.User));
    Edit_Password->setText(ToQString(values.Password));
    Edit_Name->setText(ToQString(values.Database));

    for (const ControlLayout* control : kBinControls)
        findChild<QWidget*>(ToQString(std::string(control->name)))->setEnabled(config.BinEnabled);
    const QColor background = config.BinEnabled
                                  ? palette().color(QPalette::Active, QPalette::Base)
                                  : palette().color(QPalette::Inactive, QPalette::Mid).lighter(130);
    for (NumberSpinEdit* spin : {SpinEdit1, SpinEdit2}) {
        QPalette p = spin->palette();
        p.setColor(QPalette::Base, background);
        spin->setPalette(p);
    }
    SpinEdit1->setValue(values.MaxSegmentSQL);
    SpinEdit2->setValue(values.MinZip);
    Edit_NameChange();
}

DatabaseSettings TForm1::FieldValues() const {
    return {TextOf(Edit_Host), TextOf(Edit_User),      TextOf(Edit_Password),
            TextOf(Edit_Name), SpinEdit1->TextValue(), SpinEdit2->TextValue()};
}

void TForm1::Edit_NameChange() {
    BitBtn_Test_Pripojeni->setEnabled(ConnectionTestAvailable(programFile_, TextOf(Edit_Name)));
}

void TForm1::BitBtn_Test_PripojeniClick() {
    RunWindowConnectionTest(TextOf(Edit_Host), TextOf(Edit_User), TextOf(Edit_Password),
                            TextOf(Edit_Name), settings_.Config.AppIniPath);
}

void TForm1::BitBtn_OkClick() {
    if (!ConfirmAndSave(settings_, FieldValues(), ShowSettingsMessage))
        return;
    done(QDialog::Accepted);
    StartMainProgram(LaunchCommand);
}

void TForm1::BitBtn_StornoClick() {
    QDialog::reject();
}

void TForm1::reject() {
    BitBtn_StornoClick();
}

void TForm1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    Edit_Host->setFocus();
}

} // namespace dbs
