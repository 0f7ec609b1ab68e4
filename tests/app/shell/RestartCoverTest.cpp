// The restart as a user starts it, held either way: the status panel pulled down over the home, "Soporte", the
// restart page, its button, and "Aceptar" answered with animations playing. Once the sheet has gone the screen shows
// the cover over everything, dimming every pixel, with its text whole inside the window and readable on what it dims.
#include "ShellTestSupport.h"
#include "app/SupportScreens.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/ZStatusControlView.h"
#include "app/support/ZSoporte.h"
#include "app/support/ZSoporteTextos.h"
#include "kit/alert/AlertWidget.h"
#include "kit/controller/TransitionOverlay.h"
#include "kit/table/TableView.h"
#include "mobile/core/VirtualClock.h"
#include "support/CoverCheck.h"
#include "support/FingerStroke.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

using shelltest::waitUntil;

// A black cover at alpha 0.7 shows at most this share of what lies under it.
constexpr double kCoverKeeps = 0.3;

// The design's animations played frame by frame at four times their pace, for as long as it lives.
class FasterPace {
public:
    FasterPace() : previous_(kit::Animation::durationScale()) { kit::Animation::setDurationScale(0.25); }
    ~FasterPace() { kit::Animation::setDurationScale(previous_); }
    FasterPace(const FasterPace&) = delete;
    FasterPace& operator=(const FasterPace&) = delete;

private:
    double previous_;
};

class RestartCoverTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        SupportScreens::install();
        // The restart waits a few seconds before it stops the connection: virtual time lets it end at once.
        mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(mobile::Clock::currentShared()->now()));
    }
    void TearDown() override {
        ShellFixture::TearDown();
        mobile::Clock::setCurrent(nullptr);
        kit::Window::setDeviceOrientation(kit::InterfaceOrientation::LandscapeRight);
    }

    // A finger's tap at the middle of `w` (or of `part` of it), as the window system delivers it.
    void tap(const QWidget* w, QRect part = QRect()) {
        if (part.isEmpty()) part = w->rect();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(window.get(), part.center()));
    }
    // How long the screen shows the same pixels before it counts as still: a few of an animation's frames.
    static constexpr int kStill = 50;
    // Once no transition runs over the window and the screen has stopped changing, what the screen shows.
    QImage stillScreen() {
        EXPECT_TRUE(waitUntil([&] { return window->findChildren<kit::TransitionOverlay*>().isEmpty(); }, 5000));
        const auto onScreen = [&] { return window->windowHandle()->screen()->grabWindow(window->winId()).toImage(); };
        QImage before = onScreen();
        for (int i = 0; i < 100; ++i) {
            QTest::qWait(kStill);
            QImage now = onScreen();
            if (now == before) break;
            before = std::move(now);
        }
        return before;
    }
    ZUIButton* buttonTitled(QWidget* in, const QString& title) const {
        for (ZUIButton* b : in->findChildren<ZUIButton*>())
            if (b->isVisible() && b->titleForState(kit::ControlState::Normal) == title) return b;
        return nullptr;
    }
    QWidget* cover() const {
        for (ZLabel* label : shell->splitViewController()->view()->findChildren<ZLabel*>())
            if (label->text() == DetailViewController::kReiniciando) return label->parentWidget();
        return nullptr;
    }
};

TEST_F(RestartCoverTest, TheCoverDimsTheWholeWindowAndItsTextReads) {
    for (const auto held : {kit::InterfaceOrientation::LandscapeRight, kit::InterfaceOrientation::Portrait}) {
        SCOPED_TRACE(kit::isLandscape(held) ? "held sideways" : "held upright");
        kit::Window::setDeviceOrientation(held);
        openShell();
        DetailViewController* home = pane();
        const QPoint top = home->view()->mapTo(window.get(), QPoint(300, 200));
        testsupport::stroke(*window, top, top + QPoint(0, 100));
        ASSERT_TRUE(waitUntil([&] { return !home->inAnimation() && home->opened(); }, 5000)) << "the status panel stayed shut";
        ZStatusControlView* status = home->tableViewController();
        ASSERT_TRUE(status && status->table());
        ZUIButton* soporte = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (soporte = buttonTitled(status->table(), ZStatusControlView::kSoporte)); }))
            << "the status panel shows no " << ZStatusControlView::kSoporte.toStdString();
        tap(soporte);
        ZSoporte* support = nullptr;
        ASSERT_TRUE(shelltest::settleUntil([&] {
            support = qobject_cast<ZSoporte*>(shell->splitViewController()->presentedViewController());
            return support && support->operacionesPendientes() >= 0 && window->findChildren<kit::TransitionOverlay*>().isEmpty();
        }));
        kit::TableView* menu = support->contenedor();
        ASSERT_EQ(menu->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0))->textLabel()->text(), ZSoporteTextos::kMenuReinicio);
        tap(window.get(), menu->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 0), window.get()));
        ASSERT_TRUE(waitUntil([&] { return support->reinicio() && support->reinicio()->isVisible(); }));
        ZUIButton* restart = buttonTitled(support->reinicio(), QStringLiteral("Reinicio"));
        ASSERT_NE(restart, nullptr);
        tap(restart);
        kit::AlertWidget* confirmation = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (kit::AlertWidget* a : window->findChildren<kit::AlertWidget*>())
                if (a->isVisible()) confirmation = a;
            return confirmation != nullptr;
        }));
        ASSERT_EQ(confirmation->alert().buttonTitleAtIndex(1), ZSoporteTextos::kAceptar);
        {
            // The answer with animations playing: the confirmation fades and the sheet slides away as the cover comes.
            instant.reset();
            const FasterPace paced;
            tap(confirmation, confirmation->buttonRect(1));
            ASSERT_TRUE(waitUntil([&] { return !shell->splitViewController()->presentedViewController(); }, 5000))
                << "the support screen stayed";
            QWidget* shown = cover();
            ASSERT_NE(shown, nullptr) << "no cover";
            const auto faults = testsupport::coverFaults(shown, stillScreen(), kCoverKeeps);
            EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
        }
        ASSERT_TRUE(waitUntil([&] { return services->terminated == 0; })) << "the restart did not end the process";
        shell.reset();
        window.reset();
        shelltest::pump();
        instant = std::make_unique<kit::Animation::Instant>();
    }
}

}  // namespace
