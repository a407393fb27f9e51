/*
 * Shows a message laid out like the system's message box and returns the result of the button that
 * ended it. ShowLocalizedDialog builds the dialog and runs it; OnCreate measures and places the
 * text first, because the button row and the client size depend on the room the label really
 * takes. OnButton then turns a pressed button back into its table entry, and closing the window
 * counts as cancel.
 */
#include "ui/LocalizedDialog.h"

#include "ui/HelpSystem.h"
#include "ui/MessageKinds.h"
#include "ui/win32/dialogs/MessageLabel.h"
#include "ui/win32/glue/ModalDialog.h"
#include "ui/win32/glue/ScreenPlacement.h"
#include "ui/win32/glue/ToolkitText.h"

#include <algorithm>
#include <string>

namespace dbs {

namespace {

// The standard dialog's own geometry (96 pixels per inch): the system's message box margins
// and push button size.
constexpr int kMargin = 12;
constexpr Size kIconSize{32, 32};
constexpr Size kPushButton{75, 23};
constexpr int kButtonGap = 6;

// A button's id is this plus its index in kDialogButtons, so entry 3 gets 103; the icon and label
// ids stay below that range.
constexpr int kFirstButtonId = 100;
constexpr int kIconId = 90;
constexpr int kLabelId = 91;

class LocalizedDialog : public ModalDialog {
public:
    LocalizedDialog(const std::string& text, MessageKind kind, MessageButtons buttons,
                    std::int32_t helpContext)
        : text_(text), kind_(kind), buttons_(buttons), helpContext_(helpContext) {}

private:
    void OnCreate() override;
    void OnButton(int id) override;
    void OnClose() override { End(ResultCode(kResultCancel)); }

    std::string text_;
    MessageKind kind_;
    MessageButtons buttons_;
    std::int32_t helpContext_;
};

void LocalizedDialog::OnCreate() {
    HWND window = Window();
    SetWindowTextTo(window, KindCaption(kind_));
    const Size screen = dpi_.Unscale(ScreenSize(window));
    // Word-wrapped within half the screen width.
    const MeasuredLabel label = MeasureLabel(text_, font_.get(), dpi_, screen.width / 2);
    const bool hasIcon =
        AddKindIcon(kind_, {kMargin, kMargin, kIconSize.width, kIconSize.height}, kIconId);
    // The text starts at 12 + 32 + 12 = 56 beside an icon, and at 12 without one.
    const int labelLeft = kMargin + (hasIcon ? kIconSize.width + kMargin : 0);
    const Size room{screen.width - labelLeft - kMargin, screen.height * 3 / 4};
    const Size labelSize =
        PlaceLabel(window, label, {labelLeft, kMargin}, room, font_.get(), dpi_, kLabelId);
    Track(GetDlgItem(window, kLabelId), {labelLeft, kMargin, labelSize.width, labelSize.height});

    int shown = 0;
    for (const DialogButton& entry : kDialogButtons)
        shown += Contains(buttons_, entry.bit) ? 1 : 0;
    // Three buttons take 3 * 75 + 2 * 6 = 237; the max keeps the gap count from going negative
    // when no button is shown.
    const int rowWidth = shown * kPushButton.width + std::max(shown - 1, 0) * kButtonGap;
    const int contentBottom = kMargin + std::max(labelSize.height, hasIcon ? kIconSize.height : 0);
    // With an icon, a label 100 wide and three buttons, the width is max(156, 249) + 12 = 261, and
    // the row starts at (261 - 237) / 2 = 12.
    const Size client{std::max(labelLeft + labelSize.width, rowWidth + kMargin) + kMargin,
                      contentBottom + kMargin + kPushButton.height + kMargin};
    const int rowTop = contentBottom + kMargin;
    int left = (client.width - rowWidth) / 2;

    const MessageButtons byDefault = DialogDefaultButton(buttons_);
    const MessageButtons cancel = DialogCancelButton(buttons_);
    HWND focus = nullptr;
    for (std::size_t i = 0; i < kDialogButtons.size(); ++i) {
        const DialogButton& entry = kDialogButtons[i];
        if (!Contains(buttons_, entry.bit))
            continue;
        const int id = kFirstButtonId + int(i);
        const bool isDefault = entry.bit == byDefault;
        HWND button =
            AddControl(WC_BUTTONW, TranslateButtonCaption(std::string(entry.caption)),
                       WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                       {left, rowTop, kPushButton.width, kPushButton.height}, id);
        left += kPushButton.width + kButtonGap;
        if (isDefault) {
            SetDefaultButton(id);
            focus = button;
        }
        if (entry.bit == cancel)
            SetCancelButton(id);
        // The first shown button stands in until the default one, if it comes later, replaces it
        // above.
        if (focus == nullptr)
            focus = button;
    }
    PlaceWindow(client);
    if (focus != nullptr)
        SetFocus(focus);
}

void LocalizedDialog::OnButton(int id) {
    // An id below kFirstButtonId wraps to a huge unsigned index, so the one check below rejects
    // ids on both sides of the range.
    const auto index = std::size_t(id - kFirstButtonId);
    if (index >= kDialogButtons.size())
        return;
    const DialogButton& entry = kDialogButtons[index];
    if (entry.bit == kButtonHelp) {
        ShowHelpTopic(helpContext_); // the dialog stays open
        return;
    }
    End(ResultCode(entry.result));
}

} // namespace

ModalResult ShowLocalizedDialog(const std::string& text, MessageKind kind, MessageButtons buttons,
                                std::int32_t helpContext) {
    LocalizedDialog dialog(text, kind, buttons, helpContext);
    return ModalResult{static_cast<std::int32_t>(dialog.Run(WS_POPUP | WS_CAPTION | WS_SYSMENU))};
}

} // namespace dbs
