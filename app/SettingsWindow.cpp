/*
 * Builds the settings window, fills it from the INI files and the password file, and writes the
 * fields back when the user confirms OK. The constructor creates the components and then loads the
 * values, leaving paths, section name and password key in the shared Configuration, which
 * WriteSettings relies on later. Changes of the database name switch the test button on and off.
 * OK checks the name, asks for confirmation, writes, closes the window and starts the main
 * program; Storno, Esc and the close box leave without writing.
 */
#include "app/SettingsWindow.h"

#include "app/Config.h"
#include "app/ConnectionTest.h"
#include "app/Cp1250Validator.h"
#include "app/ErrorWindow.h"
#include "app/NumberSpinEdit.h"
#include "app/PasswordFile.h"
#include "app/Utils.h"
#include "app/WindowPictures.h"
#include "dialogs/ButtonPictures.h"
#include "dialogs/DialogFont.h"
#include "dialogs/MessagesCZ.h"
#include "dialogs/WindowPlacement.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <algorithm>

namespace dbs {

namespace {

constexpr int kSizeMinimum = 65536;    // 2^16
constexpr int kSizeMaximum = 16777216; // 2^24
constexpr auto kClientLibraryFile = "libmysqlclient.so"_cp;

// The buddy is the field that gets the focus when the label's Alt+letter is pressed; a null buddy
// suits a label that is only a remark.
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
    // The edit is the validator's parent and deletes it; setValidator itself takes no ownership.
    edit->setValidator(new Cp1250Validator(edit));
    return edit;
}

QPushButton* MakeButton(QWidget* parent, Cp1250Literal caption, QRect geometry,
                        const QIcon& picture) {
    auto* button = new QPushButton(picture, ToQString(caption), parent);
    button->setGeometry(geometry);
    button->setIconSize(QSize(kButtonPictureSize, kButtonPictureSize));
    // In a QDialog a push button is auto-default unless told otherwise and would take over Enter
    // while focused. With this off, Enter stays with the button made default, BitBtn_Ok.
    button->setAutoDefault(false);
    return button;
}

// The suite's password edit shows "*" for every character, whatever the style would draw.
class AsteriskPasswordStyle : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the style it wraps, so it gets a new instance of the
    // application's style, created by name. Wrapping QApplication::style() itself would take that
    // object away from the application.
    explicit AsteriskPasswordStyle(QObject* owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
        // QWidget::setStyle does not take ownership, so the style is tied to the edit that uses it
        // and is deleted with it.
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
    // An empty name is blank too, as all_of is true for an empty range. The cast matters where
    // char is signed: the Windows-1250 letter Š, code 138, would otherwise be -118 and count as
    // blank.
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

// The constructor of TForm1 already reads the password file, which can raise an error, so this
// belongs before the window is created.
void InstallMessageWindows() {
    SetErrorWindow(ShowError);
}

TForm1::TForm1(const std::string& launchCommand, const std::string& programFile, QWidget* parent)
    : QDialog(parent), LaunchCommand(launchCommand), programFile_(programFile) {
    // FormCreate fills the fields through their pointers, so the components must exist first.
    CreateComponents();
    FormCreate();
}

void TForm1::CreateComponents() {
    setWindowTitle(ToQString("Nastavení databáze"_cp));
    // CustomizeWindowHint drops the default title bar buttons, leaving only those listed here;
    // there is no maximize button, in keeping with the fixed size.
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

    // Both spin edits end at x = 222 + 90 = 312, in line with the right edge of GroupBox1 at 15 +
    // 297.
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
    // The panel fills the bottom of the window: 279 + 41 is the height of 320 set above. Its
    // buttons are placed relative to the panel.
    Panel1->setGeometry(0, 279, 327, 41);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    BitBtn_Ok = MakeButton(Panel1, "&OK"_cp, {74, 8, 75, 25}, MessageButtonPicture(kButtonYes));
    BitBtn_Ok->setDefault(true);
    BitBtn_Storno = MakeButton(Panel1, "&Storno"_cp, {178, 8, 75, 25}, RedCrossPicture());

    // Labels sized by their text, as the suite's labels size themselves.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
        label->resize(label->sizeHint());

    // The test button comes last in the Tab order although it stands above the OK panel. Nine
    // widgets make eight pairs, hence the loop bound i + 1.
    QWidget* order[] = {Edit_Host, Edit_User,     Edit_Password,
                        Edit_Name, SpinEdit1,     SpinEdit2,
                        BitBtn_Ok, BitBtn_Storno, BitBtn_Test_Pripojeni};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(Edit_Name, &QLineEdit::textChanged, this, [this] { Edit_NameChange(); });
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { BitBtn_OkClick(); });
    connect(BitBtn_Storno, &QPushButton::clicked, this, [this] { BitBtn_StornoClick(); });
    connect(BitBtn_Test_Pripojeni, &QPushButton::clicked, this,
            [this] { BitBtn_Test_PripojeniClick(); });
}

// Loads the fields from the files. ReadConfiguration must run first because the paths and the
// section name used below come from it.
void TForm1::FormCreate() {
    ConfigurationValues& config = Configuration;
    ReadConfiguration(config, programFile_);
    const std::string section = DbSection(config, ComputerName());

    Edit_Host->setText(ToQString(ReadIniText(config.DbIniPath, section, kKeyHost)));
    Edit_User->setText(ToQString(ReadIniText(config.DbIniPath, section, kKeyUser)));
    // Reading also sets Configuration.PasswordKey when the file has a key, so the check for an
    // empty password has to follow; before the read, its default key could be overwritten. A
    // password that is present keeps its key for the next write.
    Edit_Password->setText(ToQString(PasswordFileRead(config.PasswordFilePath)));
    // A file without a password carries no key worth keeping.
    if (Edit_Password->text().isEmpty())
        config.PasswordKey = config.DefaultPasswordKey;
    Edit_Name->setText(ToQString(ReadIniText(config.DbIniPath, section, kKeyDatabase)));

    // With BinEnabled off the size fields are greyed out and not loaded; WriteSettings then skips
    // their keys too, so values already in the file are left alone.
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
    if (config.BinEnabled) {
        SpinEdit1->setValue(
            ReadIniInt(config.DbIniPath, section, kKeyMaxSegmentSQL, kDefaultFileSize));
        SpinEdit2->setValue(ReadIniInt(config.DbIniPath, section, kKeyMinZip, kDefaultFileSize));
    }
    // Called directly because setText emits no textChanged when the text stays the same: with an
    // empty database name the test button would otherwise never get its first state.
    Edit_NameChange();
}

// The test needs a name that is not blank and the client library beside the program: for
// /opt/db/settings the file looked for is /opt/db/libmysqlclient.so. The disk is checked again at
// each change of the name.
void TForm1::Edit_NameChange() {
    const std::string library = JoinPath(FileDirectory(programFile_), kClientLibraryFile);
    BitBtn_Test_Pripojeni->setEnabled(!IsBlankName(TextOf(Edit_Name)) && FileExists(library));
}

void TForm1::BitBtn_Test_PripojeniClick() {
    RunConnectionTest(TextOf(Edit_Host), TextOf(Edit_User), TextOf(Edit_Password),
                      TextOf(Edit_Name));
}

// Shows two windows one after the other, first the file concerned, then the bare error number.
void TForm1::ReportIniWriteFailure(const std::string& path, int error) {
    ShowError(WriteFailureText(path));
    ShowError(IntToText(error));
}

// Writes step by step with no rollback: after a failure, what was written before it stays. An INI
// error ends the work at once, but a password file error only makes the result false and the
// remaining keys are still written. True means that each step succeeded.
bool TForm1::WriteSettings() {
    const ConfigurationValues& config = Configuration;
    if (const int error = WriteApplicationIni(config)) {
        ReportIniWriteFailure(config.AppIniPath, error);
        return false;
    }
    // The section is formed as in FormCreate, so the values go back to the place they were read
    // from.
    const std::string section = DbSection(config, ComputerName());
    const std::string& db = config.DbIniPath;
    int error = WriteIniText(db, section, kKeyHost, TextOf(Edit_Host));
    if (error == 0)
        error = WriteIniText(db, section, kKeyUser, TextOf(Edit_User));
    if (error != 0) {
        ReportIniWriteFailure(db, error);
        return false;
    }
    bool written = true;
    // PasswordFileWrite has already shown the error number by itself, so only the text naming the
    // file is added here.
    if (!PasswordFileWrite(config.PasswordFilePath, config.PasswordKey, TextOf(Edit_Password))) {
        ShowError(WriteFailureText(config.PasswordFilePath));
        written = false;
    }
    error = WriteIniText(db, section, kKeyDatabase, TextOf(Edit_Name));
    // Each write runs only while error is still 0, so the first failure keeps its number for the
    // report below.
    if (error == 0 && config.BinEnabled)
        error = WriteIniInt(db, section, kKeyMaxSegmentSQL, SpinEdit1->Value());
    if (error == 0 && config.BinEnabled)
        error = WriteIniInt(db, section, kKeyMinZip, SpinEdit2->Value());
    if (error != 0) {
        ReportIniWriteFailure(db, error);
        return false;
    }
    FlushIni(db);
    return written;
}

void TForm1::BitBtn_OkClick() {
    // A name that is empty or all spaces is refused and the window stays open, with nothing
    // written.
    if (SameTextIgnoringSpaces(TextOf(Edit_Name), std::string())) {
        ShowError("Nebyl zadán název databáze..."_cp);
        return;
    }
    const std::string question =
        "Provedené změny jsou nevratné !!!\r\rJejich nesprávné zadání může způsobit nefunkčnost "
        "celého programu !\r\rChcet přesto pokračovat ?"_cp;
    // Any answer but Yes returns to the window with the fields as the user left them.
    if (ShowMessageForm(question, kKindWarning, kButtonsYesNo, 0) != kResultYes)
        return;
    // A failed write has already shown its own messages, so here only success is announced.
    if (WriteSettings())
        (void)ShowMessageForm("Provedené změny byly úspěšně zapsány..."_cp, kKindInformation,
                              kButtonsOk, 0);
    // Closes the window before the main program is started, whether or not the settings were
    // written.
    done(QDialog::Accepted);
    // The main program starts also after a failed write; a failed start is not reported.
    if (!LaunchCommand.empty())
        (void)LaunchDetached(LaunchCommand);
}

void TForm1::BitBtn_StornoClick() {
    // The class name is needed: a plain reject() would call TForm1::reject, which calls this
    // method again without end.
    QDialog::reject();
}

void TForm1::reject() {
    BitBtn_StornoClick();
}

void TForm1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Placed at the time of showing and not in the constructor, so it is repeated whenever the
    // window is shown again.
    CentreOnScreen(*this);
    Edit_Host->setFocus();
}

} // namespace dbs
