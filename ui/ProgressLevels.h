#pragma once
// The progress operations without a toolkit: the levels, their kept texts, the question of
// "&Storno" and the pointer rule, on one progress window that a front end makes and draws.

#include "sql/Progress.h"
#include "ui/MessageTypes.h"

#include <array>
#include <cstdint>
#include <string>

namespace dbs {

inline constexpr int kProgressKeptLevels = 100;

// One progress window as the levels see it. It exists from the first level's entry to the
// last one's end.
class ProgressSurface {
public:
    virtual ~ProgressSurface() = default;

    // True once the user confirmed that the running operation is to be cancelled.
    bool CancelRequested = false;
    // The message of each level 1 to 100 when it was entered, level k at index k - 1.
    std::array<std::string, kProgressKeptLevels> LevelTexts;

    // The shown message (Windows-1250).
    virtual void SetPanelText(const std::string& text) = 0;
    // Centres and shows the window unless it is shown, then repaints it at once.
    virtual void ShowAndRepaint() = 0;
    // Grows the window to offer "&Storno" (it keeps its top edge and never shrinks again) and
    // repaints it at once.
    virtual void OfferStorno() = 0;
    [[nodiscard]] virtual bool StornoShown() const = 0;
    // Whether the pointer rests on "&Storno", its edges counting as outside.
    [[nodiscard]] virtual bool PointerOverStorno() const = 0;
};

// The progress operations on the one progress window of the program; a front end gives it the
// window and the cursor.
class LeveledProgress : public ProgressWindow {
public:
    void Push(TSQL& record, const std::string& text) override;
    void Pop(TSQL& record) override;
    void OfferCancel(TSQL& record) override;
    void FollowPointer() override;
    void SetShownMessage(const std::string& text) override;
    bool CancelRequested() const override;
    void ClearCancelRequest() override;

protected:
    // Makes the window, not yet shown, and disables the program's other windows.
    virtual ProgressSurface* OpenSurface() = 0;
    // The window while it exists, else null.
    [[nodiscard]] virtual ProgressSurface* Surface() const = 0;
    // Enables the windows that OpenSurface disabled, each with its focus, and destroys it.
    virtual void CloseSurface() = 0;

private:
    // The default cursor while the pointer rests on "&Storno", else the SQL-wait cursor;
    // whether it rests there.
    bool ApplyPointerRule();
};

// The toolkit's standard dialog that asks the layer's questions (ShowLocalizedDialog).
using LocalizedDialogFunction = ModalResult (*)(const std::string& text, MessageKind kind,
                                                MessageButtons buttons, std::int32_t helpContext);

// The answer of "&Storno": asks through ask whether to stop; Yes requests the cancel.
void AskToCancel(ProgressSurface& surface, LocalizedDialogFunction ask);

} // namespace dbs
