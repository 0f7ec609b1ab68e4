// Every screen and home list the registry makes, opened with each of its reads failing: a screen whose read failed
// tells the user (the notice where its rows would be, or its own alert), never an empty list that looks like no data.
#include "ShellTestSupport.h"
#include "support/ShellScreenSlots.h"

#include "app/AppAreas.h"
#include "app/common/PackageDataWorkerTestHook.h"
#include "app/common/ReadFailure.h"

#include <QLabel>

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

using Job = PackageDataWorkerTestHook::Job;

// Every read a screen asks of the worker fails, as on a database that cannot be read.
class FailedReads {
public:
    FailedReads() {
        before_ = PackageDataWorkerTestHook::pauseBeforeJobs([this](Job job) {
            if (job != Job::Read) return;
            ++failed;
            throw std::runtime_error("base de datos ilegible");
        });
    }
    ~FailedReads() { PackageDataWorkerTestHook::pauseBeforeJobs(before_); }
    FailedReads(const FailedReads&) = delete;
    FailedReads& operator=(const FailedReads&) = delete;

    std::atomic<int> failed{0};

private:
    PackageDataWorkerTestHook::JobPause before_;
};

bool showsFailureNotice(QWidget* view) {
    for (auto* label : view->findChildren<QLabel*>(ReadFailure::kNoticeName))
        if (label->isVisibleTo(view) && !label->text().isEmpty()) return true;
    return false;
}

class ReadFailureShown : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        AppAreas::install();
    }
};

TEST_F(ReadFailureShown, EveryScreenWhoseReadFailsSaysSo) {
    using Kind = testsupport::ShellScreenSlot::Kind;
    std::set<std::string> opened;
    for (const auto& slot : testsupport::shellScreenSlots()) {
        if (slot.kind != Kind::Screen && slot.kind != Kind::List) continue;
        if (!slot.isSet(ShellScreens::shared())) continue;  // not built into this edition
        SCOPED_TRACE(slot.name);
        FailedReads reads;
        auto made = slot.open(ShellScreens::shared(), QStringLiteral("0000100001"));
        if (!made.screen) continue;
        opened.insert(slot.name);
        QWidget* view = made.screen->view();
        view->resize(1024, 748);
        view->show();
        made.screen->beginAppearanceTransition(true, false);
        made.screen->endAppearanceTransition();
        shelltest::settle();
        if (reads.failed == 0) continue;  // reads nothing through the worker: nothing of it can look empty
        const bool alerted = !kit::AlertTestHook::visibleAlerts().isEmpty();
        EXPECT_TRUE(showsFailureNotice(view) || alerted)
            << reads.failed << " failed reads, and the screen shows as if it had nothing to show";
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        made.owner.reset();
        shelltest::settle();
    }
    EXPECT_FALSE(opened.empty());
}

}  // namespace
