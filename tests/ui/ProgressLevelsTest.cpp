// The progress levels on a window that records what it is asked to show, without a toolkit:
// what the layer's operations open, show, keep and close, and the answer of "&Storno".

#include "ui/ProgressLevels.h"

#include "sql/Progress.h"
#include "sql/SQLUnit.h"
#include "ui/ProgressWindowLayout.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace dbs;

namespace {

// Keeps the last text and counts the repaints, so a test can read what a user would have seen. The
// tests set pointerOverStorno by hand, in place of a real pointer.
class RecordingSurface final : public ProgressSurface {
public:
    void SetPanelText(const std::string& text) override { shown = text; }
    void ShowAndRepaint() override { ++repaints; }
    void OfferStorno() override { storno = true; }
    bool StornoShown() const override { return storno; }
    bool PointerOverStorno() const override { return pointerOverStorno; }

    std::string shown;
    int repaints = 0;
    bool storno = false;
    bool pointerOverStorno = false;
};

// Lets the level logic of LeveledProgress run against a recorded surface. The surface is owned
// here and handed out as a plain pointer, which is valid only until CloseSurface resets it; a null
// surface means that no window is open.
class RecordingProgress final : public LeveledProgress {
public:
    void ShowCursor(TCursor cursor) override { cursors.push_back(cursor); }

    std::unique_ptr<RecordingSurface> surface;
    int opened = 0;
    int closed = 0;
    std::vector<TCursor> cursors;

private:
    ProgressSurface* OpenSurface() override {
        surface = std::make_unique<RecordingSurface>();
        ++opened;
        return surface.get();
    }
    ProgressSurface* Surface() const override { return surface.get(); }
    void CloseSurface() override {
        surface.reset();
        ++closed;
    }
};

// The recording window installed as the layer's progress window for one test.
class ProgressLevels : public testing::Test {
protected:
    void SetUp() override {
        // The previous window is kept so that TearDown can put it back. Otherwise the layer would
        // still point to progress_ after the fixture is gone.
        previous_ = InstallProgressWindow(&progress_);
        record_.ShowProgress = true;
    }
    void TearDown() override { InstallProgressWindow(previous_); }

    RecordingProgress progress_;
    TSQL record_;

private:
    ProgressWindow* previous_ = nullptr;
};

TEST_F(ProgressLevels, TheFirstLevelOpensTheWindowAndTheLastClosesIt) {
    ProgressPush(record_, "otevírá se"_cp.str());
    // Stops the test here if nothing was opened, since the next lines dereference the surface.
    ASSERT_NE(progress_.surface, nullptr);
    EXPECT_EQ(progress_.surface->shown, "otevírá se"_cp.str());
    ProgressPush(record_, "dotaz");
    EXPECT_EQ(progress_.opened, 1);
    EXPECT_EQ(progress_.surface->shown, "dotaz");
    // One repaint for each push. This is read before the first pop, so the count covers the pushes
    // alone.
    EXPECT_EQ(progress_.surface->repaints, 2);
    ProgressPop(record_);
    // The enclosing level's text shows again.
    EXPECT_EQ(progress_.surface->shown, "otevírá se"_cp.str());
    ProgressPop(record_);
    EXPECT_EQ(progress_.surface, nullptr);
    EXPECT_EQ(progress_.closed, 1);
    EXPECT_EQ(record_.ProgressDepth, 0);
    ProgressPop(record_); // one too many changes nothing
    EXPECT_EQ(progress_.closed, 1);
}

TEST_F(ProgressLevels, OnlyTheFirstHundredLevelsKeepTheirTexts) {
    // Pushes levels 1 to 102. Going back to 101 finds no kept text, so the window goes on showing
    // "level 102"; going back to 100 brings that level's own text again.
    for (int level = 1; level <= kProgressKeptLevels + 2; ++level)
        ProgressPush(record_, "level " + std::to_string(level));
    ProgressPop(record_); // back to 101, whose text was not kept
    EXPECT_EQ(progress_.surface->shown, "level 102");
    ProgressPop(record_); // back to 100
    EXPECT_EQ(progress_.surface->shown, "level 100");
    while (record_.ProgressDepth > 0)
        ProgressPop(record_);
    // Levels without a kept text still count in the depth: it takes all 102 pops to close the
    // window, and it closes once.
    EXPECT_EQ(progress_.closed, 1);
}

TEST_F(ProgressLevels, StornoIsOfferedWithTheCursorOfWhereThePointerRests) {
    ProgressOfferCancel(record_); // no level open: nothing to offer on
    EXPECT_EQ(progress_.opened, 0);
    ProgressPush(record_, "připojuje se"_cp.str());
    ProgressOfferCancel(record_);
    EXPECT_TRUE(progress_.surface->storno);
    // Calling back() on an empty vector is undefined, so the test must stop here if no cursor was
    // set.
    ASSERT_FALSE(progress_.cursors.empty());
    EXPECT_EQ(progress_.cursors.back(), crSQLWait);
    progress_.surface->pointerOverStorno = true;
    // The changed flag reaches the cursor only through this call, which looks again at where the
    // pointer is. Away from the button the wait cursor shows, over it the default one.
    ProgressFollowPointer(record_);
    EXPECT_EQ(progress_.cursors.back(), crDefault);
    ProgressPop(record_);
}

TEST(AskToCancel, OnlyYesRequestsTheCancel) {
    struct Asked {
        std::string text;
        MessageKind kind;
        MessageButtons buttons;
    };
    // Both are static so that the lambda can use them without a capture. They therefore outlive
    // each turn of the loop, and asked has to be cleared for every answer.
    static std::vector<Asked> asked;
    static ModalResult answer;
    const LocalizedDialogFunction ask = [](const std::string& text, MessageKind kind,
                                           MessageButtons buttons, std::int32_t) {
        asked.push_back({text, kind, buttons});
        return answer;
    };
    for (const ModalResult given : {kResultYes, kResultNo, kResultCancel}) {
        // A fresh surface for each answer: the request made by Yes in the first turn cannot carry
        // over to No, which follows it.
        RecordingSurface surface;
        asked.clear();
        answer = given;
        AskToCancel(surface, ask);
        // Closing the question without a choice counts like No and leaves the operation running.
        EXPECT_EQ(surface.CancelRequested, given == kResultYes);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, kProgressCancelQuestion.str());
        EXPECT_EQ(asked[0].kind, kKindWarning);
        EXPECT_EQ(asked[0].buttons, kButtonsYesNo);
    }
}

} // namespace
