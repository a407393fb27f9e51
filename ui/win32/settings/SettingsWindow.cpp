/*
 * Builds the settings window from the shared table of control layouts, fills it from the loaded
 * settings and hands the edited values on to be tested or saved. A control's position in
 * kSettingsControls gives its id, and messages are led back from the id to the layout, so the
 * handlers compare layout addresses instead of numbers. The controls must exist before FormCreate
 * runs, because every field is reached through its id. What was loaded stays in settings_, which
 * governs what is enabled and goes along with the field values when OK saves.
 */
#include "ui/win32/settings/SettingsWindow.h"

#include "ui/BlockedWindows.h"
#include "ui/MessageWindow.h"
#include "ui/SettingsActions.h"
#include "ui/SettingsWindowLayout.h"
#include "ui/win32/glue/DialogFont.h"
#include "ui/win32/glue/ToolkitText.h"
#include "ui/win32/settings/Cp1250Edit.h"
#include "ui/win32/settings/NumberSpinEdit.h"

#include <algorithm>

#include <commctrl.h>
#include <uxtheme.h>

namespace dbs {

namespace {

// The arrows of a number field have ids 100 above their edit's, so they stay apart from the
// table's ids only while the table has at most 100 entries.
constexpr int kFirstControlId = 100;

// Searches by address, so the argument must be the table's own object and not a copy. The first
// entry gets 100, the third 102.
int IdOf(const ControlLayout& control) {
    const auto at = std::find(kSettingsControls.begin(), kSettingsControls.end(), &control);
    return kFirstControlId + int(at - kSettingsControls.begin());
}

const ControlLayout* LayoutOf(int id) {
    // An id below 100 becomes a huge index in the cast (99 gives -1, which wraps), so the single
    // comparison below turns away ids on both sides of the table.
    const auto index = std::size_t(id - kFirstControlId);
    return index < kSettingsControls.size() ? kSettingsControls[index] : nullptr;
}

// The order in which the controls are made, which is the order of Tab: each control of the
// focus order after the labels whose access key leads to it (a label's access key moves the
// focus to the next control that takes it), the group box first, the rest last.
std::vector<const ControlLayout*> CreationOrder() {
    std::vector<const ControlLayout*> order{kSettingsControls.front()};
    for (const ControlLayout* target : kSettingsFocusOrder) {
        for (const ControlLayout* control : kSettingsControls) {
            if (control->accessTarget == target)
                order.push_back(control);
        }
        order.push_back(target);
    }
    for (const ControlLayout* control : kSettingsControls) {
        if (std::find(order.begin(), order.end(), control) == order.end())
            order.push_back(control);
    }
    return order;
}

} // namespace

TForm1::TForm1(const std::string& launchCommand, const std::string& programFile)
    : LaunchCommand(launchCommand), programFile_(programFile) {}

void TForm1::Show() {
    // A single fixed border, a system menu with a minimise box and no maximise box.
    (void)Run(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
}

void TForm1::OnCreate() {
    CreateComponents();
    // Comes before the choice of focus, because it decides which fields are enabled.
    FormCreate();
    PlaceWindow(kSettingsWindowClient);
    // The first field, unless that of a file that could not be read.
    for (const ControlLayout* control : kSettingsFocusOrder)
        if (IsWindowEnabled(Control(*control)) != 0) {
            SetFocus(Control(*control));
            break;
        }
}

HWND TForm1::Control(const ControlLayout& control) const {
    return GetDlgItem(Window(), IdOf(control));
}

// Makes one control and returns its window, or null for a panel, which has none. The rectangle is
// in 96-pixel units, as kSpinArrowsWidth is, so the two can be subtracted directly.
HWND TForm1::CreateComponent(const ControlLayout& control) {
    const Rect rect = WindowRect(control);
    const int id = IdOf(control);
    switch (control.kind) {
    case ControlKind::GroupBox: {
        HWND group = AddControl(WC_BUTTONW, control.caption, WS_VISIBLE | BS_GROUPBOX, rect, id,
                                boldFont_.get());
        // A theme draws the caption in its own colour, which a dark scheme's face swallows;
        // without it the caption takes the scheme's text colour, as the labels do.
        SetWindowTheme(group, L" ", L" ");
        return group;
    }
    case ControlKind::Label: {
        // Sized by its text, as the suite's labels size themselves, so that none is cut off.
        HWND label = AddControl(WC_STATICW, control.caption, WS_VISIBLE | SS_LEFT, rect, id);
        SizeByText(label);
        return label;
    }
    case ControlKind::Edit:
    case ControlKind::PasswordEdit: {
        const DWORD password = control.kind == ControlKind::PasswordEdit ? ES_PASSWORD : 0;
        HWND edit = AddControl(WC_EDITW, "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | password,
                               rect, id, nullptr, WS_EX_CLIENTEDGE);
        if (password != 0)
            SendMessageW(edit, EM_SETPASSWORDCHAR, L'*', 0);
        // Catches typed and pasted characters only; text that the program sets itself passes
        // through unchecked.
        FilterCp1250(edit);
        return edit;
    }
    case ControlKind::SpinEdit: {
        // The arrows take the right end of the field: with a width of 100 the edit gets 83 and the
        // arrows start 83 right of its left edge.
        HWND edit = AddControl(WC_EDITW, "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                               {rect.left, rect.top, rect.width - kSpinArrowsWidth, rect.height},
                               id, nullptr, WS_EX_CLIENTEDGE);
        FilterCp1250(edit);
        // Without UDS_SETBUDDYINT the arrows do not write into the edit themselves; the stepping
        // is done in OnMessage on UDN_DELTAPOS, which finds the edit by the id given here.
        JoinSpinArrows(AddControl(UPDOWN_CLASSW, "", WS_VISIBLE | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                  {rect.left + rect.width - kSpinArrowsWidth, rect.top,
                                   kSpinArrowsWidth, rect.height},
                                  id + kSpinArrowsIdOffset),
                       edit);
        return edit;
    }
    case ControlKind::Button: {
        HWND button =
            AddControl(WC_BUTTONW, control.caption,
                       WS_VISIBLE | WS_TABSTOP |
                           (&control == kSettingsDefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                       rect, id);
        AddButtonPicture(button, control.picture);
        return button;
    }
    case ControlKind::Panel:
        // Drawn as a raised frame under its buttons (WM_PAINT).
        return nullptr;
    }
    return nullptr;
}

void TForm1::CreateComponents() {
    SetWindowTextTo(Window(), kSettingsWindowCaption);
    // Made before the controls, because the group box is given this font as it is created.
    boldFont_ = CreateDialogFont(dpi_, true);
    for (const ControlLayout* control : CreationOrder())
        (void)CreateComponent(*control);
    SetDefaultButton(IdOf(*kSettingsDefaultButton));
    SetCancelButton(IdOf(*kSettingsCancelButton));
}

// The group box is the one control created with boldFont_, so it has to be handed the new font
// here.
void TForm1::OnDensityChanged() {
    boldFont_ = CreateDialogFont(dpi_, true);
    for (const ControlLayout* control : kSettingsControls) {
        if (control->kind == ControlKind::GroupBox)
            SendMessageW(Control(*control), WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()),
                         FALSE);
    }
}

// Loads the settings, fills the fields and then settles which controls are enabled, the later
// steps overruling the earlier ones.
void TForm1::FormCreate() {
    settings_ = LoadWindowSettings(programFile_, ShowSettingsMessage);
    const DatabaseSettings& values = settings_.Values;
    SetWindowTextTo(Control(kEdit_Host), values.Host);
    SetWindowTextTo(Control(kEdit_User), values.User);
    SetWindowTextTo(Control(kEdit_Password), values.Password);
    SetWindowTextTo(Control(kEdit_Name), values.Database);
    // The arrows are a window of their own and must follow their edit, or they would go on
    // stepping a disabled field.
    const auto enable = [this](const ControlLayout& control, bool enabled) {
        EnableWindow(Control(control), enabled);
        if (control.kind == ControlKind::SpinEdit)
            EnableWindow(GetDlgItem(Window(), IdOf(control) + kSpinArrowsIdOffset), enabled);
    };
    for (const ControlLayout* control : kBinControls)
        enable(*control, settings_.Config.BinEnabled);
    SetSpinEditValue(Control(kSegmentSizeEdit), values.MaxSegmentSQL);
    SetSpinEditValue(Control(kZipSizeEdit), values.MinZip);
    // This pass only disables, so a "Bin" control ends up enabled only when "Bin" is on and its
    // field is editable too.
    for (const ControlLayout* control : kSettingsControls)
        if (!FieldEditable(settings_, *control))
            enable(*control, false);
    EnableWindow(Control(kBitBtn_Ok), SaveAvailable(settings_));
    // Runs last, so that the test button's state follows from the name just loaded, whatever the
    // passes above did to it.
    Edit_NameChange();
}

// Reads the windows afresh at each call, so the test and OK both see edits not yet saved; a text
// that cannot be read counts as empty. The values are matched to the members of DatabaseSettings
// by position, and two swapped strings would still compile.
DatabaseSettings TForm1::FieldValues() const {
    const auto text = [this](const ControlLayout& control) {
        return WindowTextOf(Control(control)).value_or(std::string());
    };
    return {text(kEdit_Host),
            text(kEdit_User),
            text(kEdit_Password),
            text(kEdit_Name),
            SpinEditValue(Control(kSegmentSizeEdit)),
            SpinEditValue(Control(kZipSizeEdit))};
}

void TForm1::Edit_NameChange() {
    const std::string name = WindowTextOf(Control(kEdit_Name)).value_or(std::string());
    EnableWindow(Control(kBitBtn_Test_Pripojeni), ConnectionTestAvailable(programFile_, name));
}

// Tries the values as they stand in the fields, saved or not, and leaves the window open.
void TForm1::BitBtn_Test_PripojeniClick() {
    TestConnection(FieldValues(), settings_.Config.AppIniPath, RunWithOtherWindowsBlocked,
                   ShowSettingsMessage);
}

void TForm1::BitBtn_OkClick() {
    // When this returns false the window stays open with the edits as they are, and the main
    // program is not started.
    if (!ConfirmAndSave(settings_, FieldValues(), ShowSettingsMessage))
        return;
    End(ResultCode(kResultOk));
    StartMainProgram(LaunchCommand);
}

// OnClose calls this too, so closing the window discards the edits just as the button does.
void TForm1::BitBtn_StornoClick() {
    End(ResultCode(kResultCancel));
}

void TForm1::OnButton(int id) {
    const ControlLayout* control = LayoutOf(id);
    if (control == &kBitBtn_Ok)
        BitBtn_OkClick();
    else if (control == &kBitBtn_Storno)
        BitBtn_StornoClick();
    else if (control == &kBitBtn_Test_Pripojeni)
        BitBtn_Test_PripojeniClick();
}

// Returns true for a message dealt with here and sets the result where the sender looks at the
// answer.
bool TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
    switch (message) {
    case WM_COMMAND: {
        const ControlLayout* control = LayoutOf(LOWORD(wParam));
        if (control == &kEdit_Name && HIWORD(wParam) == EN_CHANGE) {
            Edit_NameChange();
            return true;
        }
        // Leaving a number field brings its value into the range.
        if (control != nullptr && control->kind == ControlKind::SpinEdit &&
            HIWORD(wParam) == EN_KILLFOCUS) {
            HWND edit = Control(*control);
            // Reading already applies the integer rule and the range, so writing the number back
            // makes the field show what FieldValues would return: letters, for example, turn into
            // the lower bound.
            SetSpinEditValue(edit, SpinEditValue(edit));
            return true;
        }
        return false;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code != UDN_DELTAPOS)
            return false;
        // The arrows step the value as the field reads it, within the range.
        const ControlLayout* control = LayoutOf(int(header->idFrom) - kSpinArrowsIdOffset);
        if (control == nullptr || control->kind != ControlKind::SpinEdit)
            return false;
        StepSpinEdit(Control(*control), reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        *result = TRUE; // the control keeps no position of its own
        return true;
    }
    // A disabled edit asks for its colours with this message instead of WM_CTLCOLOREDIT, which is
    // why the number fields turn up here among the labels.
    case WM_CTLCOLORSTATIC: {
        // Without "Bin" the number fields are grey, the system's inactive border colour.
        const ControlLayout* control = LayoutOf(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
        if (control == nullptr || control->kind != ControlKind::SpinEdit ||
            settings_.Config.BinEnabled)
            return false;
        // Colours the background behind the characters like the brush that fills the rest of the
        // field. The brush belongs to the system and must not be deleted.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_INACTIVEBORDER));
        *result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_INACTIVEBORDER));
        return true;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(Window(), &paint);
        // The panel has no window to scale it, so its rectangle is brought to the current density
        // here.
        const Rect panel = dpi_.Scale(WindowRect(kButtonPanel));
        RECT edge{panel.left, panel.top, panel.left + panel.width, panel.top + panel.height};
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
        EndPaint(Window(), &paint);
        return true;
    }
    default:
        return false;
    }
}

} // namespace dbs
