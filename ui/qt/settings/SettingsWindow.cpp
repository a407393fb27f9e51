#include "ui/qt/settings/SettingsWindow.h"

#include "clientlib/ClientLibraryFile.h"
#include "platform/Cp1250Literal.h"
#include "platform/FileSystem.h"
#include "settings/Config.h"
#include "settings/ErrorWindow.h"
#include "settings/PasswordFile.h"
#include "settings/SettingsModel.h"
#include "settings/Workstation.h"
#include "ui/qt/dialogs/ButtonPictures.h"
#include "ui/qt/dialogs/DialogFont.h"
#include "ui/qt/dialogs/MessagesCZ.h"
#include "ui/qt/dialogs/WidgetText.h"
#include "ui/qt/dialogs/WindowPlacement.h"
#include "ui/qt/settings/Cp1250Validator.h"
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

QLabel* MakeLabel(QWidget* parent, Cp1250Literal caption, QRect geometry, QWidget* buddy) {
    auto* label = new QLabel(ToQString(caption), parent);
    label->setGeometry(geometry);
    if (buddy != nullptr)
        label->setBuddy(buddy);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, QRect geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(geometry);
    edit->setValidator(new Cp1250Validator(edit));
    // The files hold values of any length; the edit must not cut what it shows.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

QPushButton* MakeButton(QWidget* parent, Cp1250Literal caption, QRect geometry,
                        const QIcon& picture) {
    auto* button = new QPushButton(picture, ToQString(caption), parent);
    button->setGeometry(geometry);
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

// Characters of code 32 or less do not count for a name.
bool IsBlankName(const std::string& name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

void ShowError(const std::string& text) {
    (void)ShowMessageForm(text, kKindError, kButtonsOk, 0);
}

std::string WriteFailureText(const std::string& path) {
    return "Provedené změny se nepodařilo zapsat...\r\rChyba při zápisu do souboru \""_cp + path +
           "\"..."_cp;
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
    setWindowTitle(ToQString("Nastavení databáze"_cp));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(SettingsWindowIcon());
    setFont(DialogFont());
    setFixedSize(327, 320);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    GroupBox1 = new QGroupBox(ToQString(" Databáze: "_cp), this);
    GroupBox1->setGeometry(15, 16, 297, 129);
    QFont bold = font();
    bold.setBold(true);
    GroupBox1->setFont(bold);

    Edit_Host = MakeEdit(GroupBox1, {85, 20, 200, 21});
    Edit_User = MakeEdit(GroupBox1, {85, 44, 200, 21});
    Edit_Password = MakeEdit(GroupBox1, {85, 68, 200, 21});
    Edit_Password->setEchoMode(QLineEdit::Password);
    Edit_Password->setStyle(new AsteriskPasswordStyle(Edit_Password));
    Edit_Name = MakeEdit(GroupBox1, {85, 92, 200, 21});
    Label1 = MakeLabel(GroupBox1, "&Host:"_cp, {12, 24, 25, 13}, Edit_Host);
    Label2 = MakeLabel(GroupBox1, "&User:"_cp, {12, 48, 25, 13}, Edit_User);
    Label3 = MakeLabel(GroupBox1, "&Password:"_cp, {12, 72, 49, 13}, Edit_Password);
    Label4 = MakeLabel(GroupBox1, "&Name:"_cp, {12, 96, 31, 13}, Edit_Name);
    // The group's bold font shows only in its caption.
    QFont normal = font();
    normal.setBold(false);
    for (QWidget* child : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Edit_Host,
                                                          Edit_User, Edit_Password, Edit_Name})
        child->setFont(normal);

    SpinEdit1 = new NumberSpinEdit(kSizeMinimum, kSizeMaximum, this);
    SpinEdit1->setGeometry(222, 188, 90, 22);
    SpinEdit2 = new NumberSpinEdit(kSizeMinimum, kSizeMaximum, this);
    SpinEdit2->setGeometry(222, 228, 90, 22);
    Label5 =
        MakeLabel(this, "M&ax. velikost segmentu souboru (B):"_cp, {15, 192, 171, 13}, SpinEdit1);
    Label6 = MakeLabel(this, "(před uu-kódováním)"_cp, {15, 208, 99, 13}, nullptr);
    Label7 = MakeLabel(this, "Min. &velikost souboru pro zipování (B):"_cp, {15, 232, 180, 13},
                       SpinEdit2);

    BitBtn_Test_Pripojeni =
        MakeButton(this, "&Test připojení"_cp, {126, 152, 100, 25}, QuestionMarkPicture());

    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 279, 327, 41);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    BitBtn_Ok = MakeButton(Panel1, "&OK"_cp, {74, 8, 75, 25}, MessageButtonPicture(kButtonYes));
    BitBtn_Ok->setDefault(true);
    BitBtn_Storno = MakeButton(Panel1, "&Storno"_cp, {178, 8, 75, 25}, RedCrossPicture());

    // Labels sized by their text, as the suite's labels size themselves.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
        label->resize(label->sizeHint());

    QWidget* order[] = {Edit_Host, Edit_User,     Edit_Password,
                        Edit_Name, SpinEdit1,     SpinEdit2,
                        BitBtn_Ok, BitBtn_Storno, BitBtn_Test_Pripojeni};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Object names are the components' names, so that a window check can say which one failed.
    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"},       {Label2, "Label2"},
        {Label3, "Label3"},       {Label4, "Label4"},
        {Label5, "Label5"},       {Label6, "Label6"},
        {Label7, "Label7"},       {Panel1, "Panel1"},
        {BitBtn_Ok, "BitBtn_Ok"}, {BitBtn_Storno, "BitBtn_Storno"},
        {GroupBox1, "GroupBox1"}, {Edit_Host, "Edit_Host"},
        {Edit_User, "Edit_User"}, {Edit_Password, "Edit_Password"},
        {Edit_Name, "Edit_Name"}, {SpinEdit1, "SpinEdit1"},
        {SpinEdit2, "SpinEdit2"}, {BitBtn_Test_Pripojeni, "BitBtn_Test_Pripojeni"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    setObjectName(QStringLiteral("Form1"));

    connect(Edit_Name, &QLineEdit::textChanged, this, [this] { Edit_NameChange(); });
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { BitBtn_OkClick(); });
    connect(BitBtn_Storno, &QPushButton::clicked, this, [this] { BitBtn_StornoClick(); });
    connect(BitBtn_Test_Pripojeni, &QPushButton::clicked, this,
            [this] { BitBtn_Test_PripojeniClick(); });
}

void TForm1::FormCreate() {
    std::optional<FileFailure> passwordFailure;
    settings_ = LoadSettings(programFile_, passwordFailure);
    if (passwordFailure)
        ShowError(PasswordReadFailureText(passwordFailure->Path, passwordFailure->Error));
    const ConfigurationValues& config = settings_.Config;
    const DatabaseSettings& values = settings_.Values;

    Edit_Host->setText(ToQString(values.Host));
    Edit_User->setText(ToQString(values.User));
    Edit_Password->setText(ToQString(values.Password));
    Edit_Name->setText(ToQString(values.Database));

    for (QWidget* w : std::initializer_list<QWidget*>{Label5, Label6, Label7, SpinEdit1, SpinEdit2})
        w->setEnabled(config.BinEnabled);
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
    const std::string library = JoinPath(FileDirectory(programFile_), kClientLibraryFileName);
    BitBtn_Test_Pripojeni->setEnabled(!IsBlankName(TextOf(Edit_Name)) && FileExists(library));
}

void TForm1::BitBtn_Test_PripojeniClick() {
    RunWindowConnectionTest(TextOf(Edit_Host), TextOf(Edit_User), TextOf(Edit_Password),
                            TextOf(Edit_Name), settings_.Config.AppIniPath);
}

void TForm1::BitBtn_OkClick() {
    settings_.Values = FieldValues();
    // Everything is checked before the question, so that a confirmed OK writes it all.
    const std::string section = DbSection(settings_.Config, ComputerName());
    if (const auto problem = SettingsProblem(settings_, section)) {
        ShowError(*problem);
        return;
    }
    const std::string question =
        "Provedené změny jsou nevratné !!!\r\rJejich nesprávné zadání může způsobit nefunkčnost "
        "celého programu !\r\rChcete přesto pokračovat ?"_cp;
    if (ShowMessageForm(question, kKindWarning, kButtonsYesNo, 0) != kResultYes)
        return;
    const std::vector<FileFailure> failures = SaveSettings(settings_, section);
    for (const FileFailure& failure : failures) {
        // The password file's own error number comes first, as it does where the file is written.
        if (failure.Which == FileFailure::File::PasswordFile) {
            ShowError(IntToText(failure.Error));
            ShowError(WriteFailureText(failure.Path));
        } else {
            ShowError(WriteFailureText(failure.Path));
            ShowError(IntToText(failure.Error));
        }
    }
    if (failures.empty())
        (void)ShowMessageForm("Provedené změny byly úspěšně zapsány..."_cp, kKindInformation,
                              kButtonsOk, 0);
    done(QDialog::Accepted);
    // The main program starts also after a failed write; a failed start is not reported.
    if (!LaunchCommand.empty())
        (void)LaunchDetached(LaunchCommand);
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
