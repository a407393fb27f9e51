/*
 * Shows a message window with picture buttons, optional help and an optional timeout, and returns
 * how it ended. ShowMessageFormEx stores the help context, then runs a TMessageForm. Its OnCreate
 * goes from the measured text to the placed label, from that size to the layout of the buttons and
 * window, and starts the timer last. The window then ends through a button other than Help, the
 * close box, or the timer when a timeout result was given.
 */
#include "ui/MessageWindow.h"

#include "ui/HelpSystem.h"
#include "ui/MessageFormButtons.h"
#include "ui/MessageFormLayout.h"
#include "ui/MessageKinds.h"
#include "ui/PictureShapes.h"
#include "ui/win32/dialogs/ButtonPictures.h"
#include "ui/win32/dialogs/MessageLabel.h"
#include "ui/win32/glue/ModalDialog.h"
#include "ui/win32/glue/ScreenDensity.h"
#include "ui/win32/glue/ScreenPlacement.h"
#include "ui/win32/glue/ToolkitText.h"

#include <algorithm>

namespace dbs {

namespace {

// A button's id is this plus its index in kMessageFormButtons; OnButton relies on that to find the
// entry again.
constexpr int kFirstButtonId = 100;
constexpr int kImageId = 90;
constexpr int kLabelId = 91;
constexpr UINT_PTR kTimerId = 1;

class TMessageForm : public ModalDialog {
public:
    TMessageForm(const std::string& text, MessageKind kind, MessageButtons buttons,
                 ModalResult timeoutResult, std::int32_t timeoutSeconds)
        : text_(text), kind_(kind), buttons_(buttons), timeoutResult_(timeoutResult),
          timeoutSeconds_(timeoutSeconds) {}

private:
    void OnCreate() override;
    void OnButton(int id) override;
    void OnClose() override { End(ResultCode(kResultCancel)); }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

    std::string text_;
    MessageKind kind_;
    MessageButtons buttons_;
    // With kResultNone the timer runs out without closing the window.
    ModalResult timeoutResult_;
    // Zero or less means no timer at all.
    std::int32_t timeoutSeconds_;
};

void TMessageForm::OnCreate() {
    HWND window = Window();
    SetWindowTextTo(window, KindCaption(kind_));
    const int screenWidth = dpi_.Unscale(ScreenSize(window).width);
    const MeasuredLabel label =
        MeasureLabel(text_, font_.get(), dpi_, LabelWidthLimit(screenWidth));

    // The room that the free area of the screen leaves the client area, at 96 pixels per inch.
    RECT frame{0, 0, 0, 0};
    // Starting from an empty rectangle, the result is the frame alone: left -3 and right 3, for
    // example, would mean 6 pixels of width that the client area cannot use.
    AdjustFrameForDpi(&frame, DWORD(GetWindowLongPtrW(window, GWL_STYLE)),
                      DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi_);
    const Rect area = WorkArea(window);
    // The subtraction is done in device pixels, as both the work area and the frame are, and only
    // the difference is unscaled.
    const Size room = dpi_.Unscale(Size{area.width - int(frame.right - frame.left),
                                        area.height - int(frame.bottom - frame.top)});
    const Size labelSize =
        PlaceLabel(window, label, kLabelPos, LabelRoom(room), font_.get(), dpi_, kLabelId);
    Track(GetDlgItem(window, kLabelId),
          {kLabelPos.x, kLabelPos.y, labelSize.width, labelSize.height});

    (void)AddKindIcon(kind_, kImageRect, kImageId);

    // The layout uses the size that the label was given, not the measured one, so a scrolling box
    // does not push the buttons off.
    const MessageFormLayout layout = LayOutMessageForm(labelSize, ShownButtonCount(buttons_));
    HWND first = nullptr;
    // Counts the shown buttons while i runs over the table: with only entries 0 and 2 shown, their
    // ids are 100 and 102, but they take buttonLefts[0] and buttonLefts[1].
    std::size_t k = 0;
    for (std::size_t i = 0; i < kMessageFormButtons.size(); ++i) {
        const MessageFormButton& entry = kMessageFormButtons[i];
        if (!Contains(buttons_, entry.bit))
            continue;
        const int id = kFirstButtonId + int(i);
        // The default is one fixed button; when it is not among those shown, the window has no
        // default button.
        const bool isDefault = entry.bit == kMessageFormDefault;
        HWND button = AddControl(
            WC_BUTTONW, entry.caption,
            WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
            {layout.buttonLefts[k++], layout.buttonTop, kButtonSize.width, kButtonSize.height}, id);
        AddButtonPicture(button, entry.picture);
        if (isDefault)
            SetDefaultButton(id);
        // At most one shown button has the cancel role.
        if (IsMessageFormCancel(buttons_, entry.bit))
            SetCancelButton(id);
        if (first == nullptr)
            first = button;
    }
    PlaceWindow(layout.client);
    // The first shown button has the focus, as the template's tab order gives.
    if (first != nullptr)
        SetFocus(first);
    if (timeoutSeconds_ > 0)
        SetTimer(window, kTimerId, UINT(TimeoutMilliseconds(timeoutSeconds_)), nullptr);
}

void TMessageForm::OnButton(int id) {
    // Ids below kFirstButtonId wrap to a huge index and fail the same check as those past the
    // table.
    const auto index = std::size_t(id - kFirstButtonId);
    if (index >= kMessageFormButtons.size())
        return;
    const MessageFormButton& entry = kMessageFormButtons[index];
    if (entry.bit == kButtonHelp) {
        ShowHelpTopic(MessageHelpContext(), MessageHelpText()); // the window stays open
        return;
    }
    End(ResultCode(entry.result));
}

bool TMessageForm::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR*) {
    if (message == WM_TIMER && wParam == kTimerId) {
        // A Windows timer repeats until it is killed, so this makes the timeout fire once, even
        // when the window stays open.
        KillTimer(Window(), kTimerId);
        if (timeoutResult_ != kResultNone)
            End(ResultCode(timeoutResult_));
        return true;
    }
    return false;
}

} // namespace

ModalResult ShowMessageFormEx(const std::string& text, MessageKind kind, MessageButtons buttons,
                              ModalResult timeoutResult, std::int32_t timeoutSeconds,
                              std::int32_t helpContext) {
    // Must come before the form runs, since its Help button reads the context and text back from
    // this shared state.
    SetMessageHelpContext(helpContext, text);
    TMessageForm form(text, kind, buttons, timeoutResult, timeoutSeconds);
    // A fixed single border, the close box only.
    return ModalResult{static_cast<std::int32_t>(form.Run(WS_POPUP | WS_CAPTION | WS_SYSMENU))};
}

} // namespace dbs
