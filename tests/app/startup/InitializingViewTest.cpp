// The start-up screen: progress that adds up and stops at full, the status texts with their spinner, and a
// screenshot of each step.
#include "app/common/ZImages.h"
#include "app/startup/InitializingView.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/ProgressView.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>

#include <functional>
#include <memory>

namespace {

// Runs what is queued for the main thread. Several passes let work posted during one pass be
// handled in a later one; it does not wait for timers that are not yet due.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class InitializingViewTest : public ::testing::Test {
protected:
    // Done once, before the first view of the suite is built.
    static void SetUpTestSuite() { ZImages::registerResources(); }
    void SetUp() override {
        view_ = std::make_unique<InitializingView>();
        view_->iniciarBarraProg();
        settle();
    }
    std::unique_ptr<InitializingView> view_;
};

TEST_F(InitializingViewTest, ProgressAddsUpAndStopsAtFull) {
    ASSERT_NE(view_->pBar(), nullptr);
    // Queued together, as the start-up thread sends them: none of them may be lost.
    for (double step : {0.1, 0.2, 0.2}) view_->updateProgressBar(step);
    settle();
    // 0.01 + 0.1 + 0.2 + 0.2 = 0.51; a lost step would show as a smaller sum.
    EXPECT_NEAR(view_->pBar()->progress(), 0.51, 1e-4);  // the bar starts at 0.01
    // Another 0.6 would bring the sum to 1.11, so the bar has to be held at 1.
    for (double step : {0.1, 0.1, 0.2, 0.2}) view_->updateProgressBar(step);
    settle();
    EXPECT_FLOAT_EQ(view_->pBar()->progress(), 1.0f);

    view_->resetProgressBar();
    settle();
    // The reset empties the bar but keeps the value reached in lastValue().
    EXPECT_FLOAT_EQ(view_->lastValue(), 1.0f);
    EXPECT_FLOAT_EQ(view_->pBar()->progress(), 0.0f);
}

TEST_F(InitializingViewTest, OneProgressBarHoweverOftenAskedFor) {
    kit::ProgressView* first = view_->pBar();
    view_->iniciarBarraProg();
    view_->setLoginSuccess();
    settle();
    EXPECT_EQ(view_->pBar(), first);
    // The pointer alone would not reveal a second bar added beside the first, so the children are
    // counted too.
    EXPECT_EQ(view_->blackBar()->findChildren<kit::ProgressView*>().size(), 1);
}

// Each setter runs on the same view in table order, and its text is read at once, without
// settle(): the setters must take effect before they return.
TEST_F(InitializingViewTest, StatusTextsAndSpinner) {
    struct Case {
        const char* name;
        std::function<void(InitializingView&)> set;
        QString text;
        std::optional<bool> spinning;  // none: left as it was
    };
    const std::vector<Case> cases{
        {"creating", [](InitializingView& v) { v.setCreatingDataBase(); }, InitializingView::kCreatingDataBase, {}},
        {"registering", [](InitializingView& v) { v.setRegistering(QStringLiteral("rep01")); },
         QStringLiteral("Registrando el dispositivo como rep01. Esperando respuesta"), true},
        {"connected", [](InitializingView& v) { v.setConnected(QStringLiteral("REP01")); },
         QStringLiteral("Identificándose como REP01. Esperando respuesta"), true},
        {"sync", [](InitializingView& v) { v.setSync(); }, InitializingView::kSync, {}},
        {"syncError", [](InitializingView& v) { v.setSyncError(); }, InitializingView::kSyncError, false},
        {"loginFailure", [](InitializingView& v) { v.setLoginFailure(); }, InitializingView::kLoginFailure, false},
        {"connectionTimeout", [](InitializingView& v) { v.setConnectionTimeout(); }, InitializingView::kConnectionTimeout, {}},
        {"clear", [](InitializingView& v) { v.limpiarBarraEstado(); }, QString(), false},
    };
    EXPECT_EQ(view_->statusText(), InitializingView::kIniciando);
    EXPECT_TRUE(view_->activityIndicatorView()->isAnimating());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from a known spinner state so that "left as it was" can be seen.
        view_->setConnectedFailure();
        c.set(*view_);
        EXPECT_EQ(view_->statusText(), c.text);
        // An empty expectation counts as true because setConnectedFailure() has just left the
        // spinner turning; a setter that stopped it unasked would fail here.
        EXPECT_EQ(view_->activityIndicatorView()->isAnimating(), c.spinning.value_or(true));
        // The case name becomes part of the file name, as in startup-screen-sync.png, so names
        // must stay unique and fit for a file.
        testsupport::saveScreenshot(*view_->view(), QStringLiteral("startup-screen-%1.png").arg(c.name));
    }
}

// Progress may still arrive after a failure; it must neither replace the error text nor start the
// spinner again. Only the next status setter, here setSync(), changes the text.
TEST_F(InitializingViewTest, ErrorTextStaysUntilTheNextStep) {
    view_->setSyncError();
    settle();
    view_->updateProgressBar(0.2);
    settle();
    EXPECT_EQ(view_->statusText(), InitializingView::kSyncError);
    EXPECT_FALSE(view_->activityIndicatorView()->isAnimating());
    view_->setSync();
    EXPECT_EQ(view_->statusText(), InitializingView::kSync);
}

}  // namespace
