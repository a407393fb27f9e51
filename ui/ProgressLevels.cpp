/*
 * Runs nested progress levels on a single window. The depth is counted in the caller's TSQL
 * record, while the level texts and the cancel request live on the surface and go with it. The
 * first Push opens the surface and the Pop that brings the depth back to 0 closes it, so the two
 * must be paired on the same record.
 */
#include "ui/ProgressLevels.h"

#include "sql/SQLUnit.h"
#include "ui/ProgressWindowLayout.h"

namespace dbs {

void LeveledProgress::Push(TSQL& record, const std::string& text) {
    ProgressSurface* surface = Surface();
    if (record.ProgressDepth == 0) {
        surface = OpenSurface();
    } else if (surface == nullptr) {
        // Levels are open on another window that is gone: none can show this one.
        record.ShowProgress = false;
        // The depth stays as it was, since this level was never entered.
        return;
    }
    surface->SetPanelText(text);
    surface->ShowAndRepaint();
    // Counted only once the text is shown; the second level gets depth 2 and index 1.
    const std::int32_t depth = ++record.ProgressDepth;
    if (depth <= kProgressKeptLevels)
        surface->LevelTexts[static_cast<std::size_t>(depth - 1)] = text;
}

void LeveledProgress::Pop(TSQL& record) {
    // A Pop without an open level must not drive the depth below zero.
    if (record.ProgressDepth <= 0)
        return;
    // Leaving level 2 gives depth 1, whose text at index 0 is shown again.
    const std::int32_t depth = --record.ProgressDepth;
    ProgressSurface* surface = Surface();
    if (surface == nullptr)
        return;
    if (depth > 0) {
        // Returning to a level above the hundredth, whose text was not kept, leaves the shown
        // message as it is.
        if (depth <= kProgressKeptLevels)
            surface->SetPanelText(surface->LevelTexts[static_cast<std::size_t>(depth - 1)]);
        return;
    }
    record.ProgressValues = {};
    CloseSurface();
}

void LeveledProgress::OfferCancel(TSQL& record) {
    if (record.ProgressDepth == 0 || Surface() == nullptr)
        return;
    Surface()->OfferStorno();
    if (ApplyPointerRule())
        ProcessWindowMessages(); // a click on "&Storno" is handled here
}

void LeveledProgress::FollowPointer() {
    if (Surface() != nullptr && Surface()->StornoShown())
        (void)ApplyPointerRule();
}

// Leaves LevelTexts alone, so a later return to this level shows the text it was entered with.
void LeveledProgress::SetShownMessage(const std::string& text) {
    if (Surface() != nullptr)
        Surface()->SetPanelText(text);
}

bool LeveledProgress::CancelRequested() const {
    return Surface() != nullptr && Surface()->CancelRequested;
}

void LeveledProgress::ClearCancelRequest() {
    if (Surface() != nullptr)
        Surface()->CancelRequested = false;
}

bool LeveledProgress::ApplyPointerRule() {
    const bool overStorno = Surface()->PointerOverStorno();
    const TCursor wanted = overStorno ? crDefault : crSQLWait;
    // Sets the cursor only on a change, as FollowPointer may come here repeatedly.
    if (ScreenCursor() != wanted)
        SetScreenCursor(wanted);
    return overStorno;
}

// Any answer but Yes, closing the box included, leaves the flag unchanged.
void AskToCancel(ProgressSurface& surface, LocalizedDialogFunction ask) {
    if (ask(kProgressCancelQuestion.str(), kKindWarning, kButtonsYesNo, 0) == kResultYes)
        surface.CancelRequested = true;
}

} // namespace dbs
