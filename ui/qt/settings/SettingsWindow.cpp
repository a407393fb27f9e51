/*
 * Builds the settings window from the control descriptions in kSettingsControls, fills it from the
 * loaded settings and passes the button presses on to the shared actions. The constructor first
 * makes the components, then FormCreate loads the values and decides what is enabled. A control
 * description serves as a key: its address gives the index into components_, and the named members
 * point to the same widgets. Presses of the buttons and closing by Esc both run through OnButton.
 * The test and OK read the fields afresh through FieldValues, so they work with what is on the
 * screen and not with what was loaded.
 */
#include "ui/qt/settings/SettingsWindow.h"

#include "settings/SettingsModel.h"
#include "ui/BlockedWindows.h"
#include "ui/MessageWindow.h"
#include "ui/SettingsActions.h"
#include "ui/SettingsWindowLayout.h"
#include "ui/qt/dialogs/ButtonPictures.h"
#include "ui/qt/glue/DialogFont.h"
#include "ui/qt/glue/GeometryConversion.h"
#include "ui/qt/glue/ScreenPlacement.h"
#include "ui/qt/glue/ToolkitText.h"
#include "ui/qt/settings/Cp1250Edit.h"
#include "ui/qt/settings/NumberSpinEdit.h"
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

// Compares addresses, not contents, so the argument must be the very object listed in
// kSettingsControls and not a copy. For one that is not listed the result is the list's size, one
// past the last component.
std::size_t IndexOf(const ControlLayout& control) {
    return std::size_t(std::find(kSettingsControls.begin(), kSettingsControls.end(), &control) -
                       kSettingsControls.begin());
}

// The suite's password edit shows "*" for every character, whatever the style would draw.
class AsteriskPasswordStyle : public QProxyStyle {
public:
    // A proxy style takes ownership of its base style, so it gets a fresh instance of the
    // application's style by name; handing over QApplication::style() itself would tie the
    // application's style to one edit.
    explicit AsteriskPasswordStyle(QObject* owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
        // QWidget::setStyle does not take ownership, so the edit becomes the parent and deletes
        // the style with itself.
        setParent(owner);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLineEdit* MakeEdit(QWidget* parent, const ControlLayout& control) {
    auto* edit = new QLineEdit(parent);
    FilterCp1250(*edit);
    // The files hold values of any length; the edit must not cut what it shows.
    edit->setMaxLength(std::numeric_limits<int>::max());
    if (control.kind == ControlKind::PasswordEdit) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyle(new AsteriskPasswordStyle(edit));
    }
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const ControlLayout& control) {
    auto* button =
        new QPushButton(DrawnPicture(control.picture), ToQString(control.caption), parent);
    button->setIconSize(QSize(kButtonPictureSize, kButtonPictureSize));
    // Enter presses the focused button, as in the suite's toolkit; the default button answers
    // it only while the focus is on a control that is not a button.
    button->setAutoDefault(true);
    button->setDefault(&control == kSettingsDefaultButton);
    return button;
}

// Makes the bare widget for a description; position, object name and font follow in
// CreateComponents. That method uses the result without a check, so a new ControlKind needs its
// own case here.
QWidget* MakeComponent(QWidget* parent, const ControlLayout& control) {
    switch (control.kind) {
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(ToQString(control.caption), parent);
        QFont bold = group->font();
        bold.setBold(true);
        group->setFont(bold);
        return group;
    }
    case ControlKind::Label:
        return new QLabel(ToQString(control.caption), parent);
    case ControlKind::Edit:
    case ControlKind::PasswordEdit:
        return MakeEdit(parent, control);
    case ControlKind::SpinEdit:
        // Both spin edits share this one range.
        return new NumberSpinEdit(kSizeMinimum, kSizeMaximum, parent);
    case ControlKind::Button:
        return MakeButton(parent, control);
    case ControlKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return panel;
    }
    }
    return nullptr;
}

// The edits let in only what Windows-1250 holds, so the conversion always succeeds.
std::string TextOf(const QLineEdit* edit) {
    return FromQString(edit->text()).value_or(std::string());
}

} // namespace

// The order is fixed: FormCreate writes through the member pointers that CreateComponents sets.
TForm1::TForm1(const std::string& launchCommand, const std::string& programFile, QWidget* parent)
    : QDialog(parent), LaunchCommand(launchCommand), programFile_(programFile) {
    CreateComponents();
    FormCreate();
}

// Gives null for a component that CreateComponents has not reached yet.
QWidget* TForm1::Component(const ControlLayout& control) const {
    return components_[IndexOf(control)];
}

// The cast gives null when the description's kind made another widget class, so the type asked for
// must match the kind in MakeComponent.
template <typename Widget> Widget* TForm1::ComponentAs(const ControlLayout& control) const {
    return qobject_cast<Widget*>(Component(control));
}

void TForm1::CreateComponents() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ToQString(kSettingsWindowCaption));
    // CustomizeWindowHint switches off the default title bar buttons, so only those listed here
    // appear; there is no maximise button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(SettingsWindowIcon());
    setFont(DialogFont());
    setFixedSize(ToQSize(kSettingsWindowClient));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    // Parents come before their children in the description.
    for (std::size_t i = 0; i < kSettingsControls.size(); ++i) {
        const ControlLayout& control = *kSettingsControls[i];
        // The parent is looked up in components_, which holds only the widgets made in earlier
        // rounds; a child listed before its parent would get a null parent.
        QWidget* parent = control.parent != nullptr ? Component(*control.parent) : this;
        QWidget* widget = MakeComponent(parent, control);
        widget->setGeometry(ToQRect(control.rect));
        // Object names are the components' names, so that a window check can say which one
        // failed.
        widget->setObjectName(
            QString::fromLatin1(control.name.data(), qsizetype(control.name.size())));
        // A group's bold font shows only in its caption.
        if (control.parent != nullptr && control.parent->kind == ControlKind::GroupBox) {
            QFont normal = font();
            normal.setBold(false);
            widget->setFont(normal);
        }
        components_[i] = widget;
    }
    // A second pass, because a label's target may stand after it in the list and exists for
    // certain only now.
    for (const ControlLayout* control : kSettingsControls) {
        if (control->kind != ControlKind::Label)
            continue;
        auto* label = ComponentAs<QLabel>(*control);
        if (control->accessTarget != nullptr)
            label->setBuddy(Component(*control->accessTarget));
        // Sized by its text, as the suite's labels size themselves.
        label->resize(label->sizeHint());
    }
    // Qt takes the tab order in pairs: for the controls A, B, C the calls are (A, B) and (B, C).
    QWidget* previous = nullptr;
    for (const ControlLayout* control : kSettingsFocusOrder) {
        if (previous != nullptr)
            setTabOrder(previous, Component(*control));
        previous = Component(*control);
    }

    // The components by the names the suite's documents give them.
    GroupBox1 = ComponentAs<QGroupBox>(kDatabaseGroup);
    Label1 = ComponentAs<QLabel>(kHostLabel);
    Label2 = ComponentAs<QLabel>(kUserLabel);
    Label3 = ComponentAs<QLabel>(kPasswordLabel);
    Label4 = ComponentAs<QLabel>(kNameLabel);
    Edit_Host = ComponentAs<QLineEdit>(kEdit_Host);
    Edit_User = ComponentAs<QLineEdit>(kEdit_User);
    Edit_Password = ComponentAs<QLineEdit>(kEdit_Password);
    Edit_Name = ComponentAs<QLineEdit>(kEdit_Name);
    Label5 = ComponentAs<QLabel>(kSegmentSizeLabel);
    Label6 = ComponentAs<QLabel>(kSegmentSizeNote);
    Label7 = ComponentAs<QLabel>(kZipSizeLabel);
    SpinEdit1 = ComponentAs<NumberSpinEdit>(kSegmentSizeEdit);
    SpinEdit2 = ComponentAs<NumberSpinEdit>(kZipSizeEdit);
    BitBtn_Test_Pripojeni = ComponentAs<QPushButton>(kBitBtn_Test_Pripojeni);
    Panel1 = ComponentAs<QFrame>(kButtonPanel);
    BitBtn_Ok = ComponentAs<QPushButton>(kBitBtn_Ok);
    BitBtn_Storno = ComponentAs<QPushButton>(kBitBtn_Storno);

    connect(Edit_Name, &QLineEdit::textChanged, this, [this] { Edit_NameChange(); });
    for (const ControlLayout* control : kSettingsControls) {
        // The description's pointer is captured by value, as the loop variable is gone by the time
        // of the click.
        if (control->kind == ControlKind::Button)
            connect(ComponentAs<QPushButton>(*control), &QPushButton::clicked, this,
                    [this, control] { OnButton(*control); });
    }
}

// Tells the buttons apart by the address of their description. A button that is not named here
// does nothing when pressed.
void TForm1::OnButton(const ControlLayout& control) {
    if (&control == &kBitBtn_Ok)
        BitBtn_OkClick();
    else if (&control == &kBitBtn_Storno)
        BitBtn_StornoClick();
    else if (&control == &kBitBtn_Test_Pripojeni)
        BitBtn_Test_PripojeniClick();
}

// Loads the settings and shows them. The enabled states are set in two steps: the "Bin" rule
// switches its controls on or off, then FieldEditable may switch further ones off but never on
// again, so the second step must stay last.
void TForm1::FormCreate() {
    settings_ = LoadWindowSettings(programFile_, ShowSettingsMessage);
    const ConfigurationValues& config = settings_.Config;
    const DatabaseSettings& values = settings_.Values;

    Edit_Host->setText(ToQString(values.Host));
    Edit_User->setText(ToQString(values.User));
    Edit_Password->setText(ToQString(values.Password));
    Edit_Name->setText(ToQString(values.Database));

    // Without "Bin" the number fields are grey.
    const QColor background = config.BinEnabled
                                  ? palette().color(QPalette::Active, QPalette::Base)
                                  : palette().color(QPalette::Inactive, QPalette::Mid).lighter(130);
    for (const ControlLayout* control : kBinControls) {
        QWidget* widget = Component(*control);
        widget->setEnabled(config.BinEnabled);
        if (control->kind != ControlKind::SpinEdit)
            continue;
        QPalette p = widget->palette();
        p.setColor(QPalette::Base, background);
        widget->setPalette(p);
    }
    // A spin box brings a stored value outside its range to the nearest bound, so the field may
    // show another number than the file holds.
    SpinEdit1->setValue(values.MaxSegmentSQL);
    SpinEdit2->setValue(values.MinZip);
    for (const ControlLayout* control : kSettingsControls)
        if (!FieldEditable(settings_, *control))
            Component(*control)->setEnabled(false);
    BitBtn_Ok->setEnabled(SaveAvailable(settings_));
    // Called directly as well, because textChanged is not sent when the loaded name equals the
    // text already in the field, as with an empty name.
    Edit_NameChange();
}

// The values are given by position, so their order must follow the members of DatabaseSettings.
// TextValue reads the spin edits' text as it stands, even if the box has not yet taken it over as
// its value.
DatabaseSettings TForm1::FieldValues() const {
    return {TextOf(Edit_Host), TextOf(Edit_User),      TextOf(Edit_Password),
            TextOf(Edit_Name), SpinEdit1->TextValue(), SpinEdit2->TextValue()};
}

// Runs at each change of the name, so the test button follows the typing.
void TForm1::Edit_NameChange() {
    BitBtn_Test_Pripojeni->setEnabled(ConnectionTestAvailable(programFile_, TextOf(Edit_Name)));
}

// Tests the values in the fields, saved or not; only the path of the application INI file comes
// from the loaded settings.
void TForm1::BitBtn_Test_PripojeniClick() {
    TestConnection(FieldValues(), settings_.Config.AppIniPath, RunWithOtherWindowsBlocked,
                   ShowSettingsMessage);
}

// When ConfirmAndSave returns false the window stays open and nothing is started. Otherwise the
// dialog is ended first, and the main program is started after that.
void TForm1::BitBtn_OkClick() {
    if (!ConfirmAndSave(settings_, FieldValues(), ShowSettingsMessage))
        return;
    done(QDialog::Accepted);
    StartMainProgram(LaunchCommand);
}

void TForm1::BitBtn_StornoClick() {
    // Qualified on purpose: a plain reject() would call the override below, which comes back here
    // through OnButton, without end.
    QDialog::reject();
}

// Qt calls this for Esc and for the close box. Going through OnButton gives them the same path as
// a press of the cancel button.
void TForm1::reject() {
    OnButton(*kSettingsCancelButton);
}

// The base class may place the window itself, so the centring comes after it. Both the centring
// and the choice of focus are repeated each time the window is shown.
void TForm1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    // The first field, unless that of a file that could not be read.
    for (const ControlLayout* control : kSettingsFocusOrder)
        if (Component(*control)->isEnabled()) {
            // A disabled widget cannot take the focus, so the first enabled one in the focus order
            // gets it.
            Component(*control)->setFocus();
            break;
        }
}

} // namespace dbs
