// Alerts: answered by button index (cancel first when there is one), asynchronous, queued from other
// threads, and never calling a delegate that is gone.
#include "KitTestSupport.h"

#include "kit/Window.h"
#include "kit/alert/AlertCenter.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/alert/AlertView.h"
#include "kit/alert/AlertWidget.h"

#include <gtest/gtest.h>
#include <QThread>
#include <thread>

namespace {

using kit::AlertTestHook;
using kit::AlertView;
using kittest::Log;

// Writes each callback into one log, so a single comparison checks which callbacks ran, their
// order and their index. It also notes the thread of the click.
class Answers : public kit::AlertViewDelegate {
public:
    Log log;
    QThread* thread = nullptr;
    void clickedButtonAtIndex(AlertView& alert, int index) override {
        thread = QThread::currentThread();
        log.push_back("clicked " + std::to_string(index) + " " + alert.buttonTitleAtIndex(index).toStdString());
    }
    void willDismissWithButtonIndex(AlertView&, int index) override { log.push_back("willDismiss " + std::to_string(index)); }
    void didDismissWithButtonIndex(AlertView& alert, int index) override {
        // Adds " visible" if the alert is still up at this point. An expected plain "didDismiss 0"
        // therefore also proves that the alert was hidden before the callback.
        log.push_back("didDismiss " + std::to_string(index) + (alert.isVisible() ? " visible" : ""));
    }
};

class Alerts : public ::testing::Test {
protected:
    // Runs after the test body, so local delegates are already destroyed when leftover alerts are
    // dismissed here. That works because an alert does not call a delegate that is gone.
    void TearDown() override {
        AlertTestHook::reset();
        for (AlertView a : AlertTestHook::visibleAlerts()) a.dismissWithClickedButtonIndex(0, false);
    }
};

// One button layout, the index to answer with, and the indexes and click line that must result.
struct IndexCase {
    const char* name;
    QString cancel;
    QStringList others;
    int answer;
    int cancelIndex;
    int firstOther;
    std::string clicked;
};

class AlertIndexes : public Alerts, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(AlertIndexes, TheDelegateHearsTheChosenIndex) {
    const IndexCase& c = GetParam();
    Answers answers;
    AlertView alert(QStringLiteral("Error"), QStringLiteral("Mensaje"), &answers, c.cancel, c.others);
    EXPECT_EQ(alert.cancelButtonIndex(), c.cancelIndex);
    EXPECT_EQ(alert.firstOtherButtonIndex(), c.firstOther);
    // The answer is prepared before show() but delivered only when events are processed, which is
    // why the log is still empty right after show().
    AlertTestHook::answerNext(c.answer);
    alert.show();
    EXPECT_TRUE(answers.log.empty());  // show() returns before any answer
    AlertTestHook::processEvents();
    EXPECT_EQ(answers.log, (Log{c.clicked, "willDismiss " + std::to_string(c.answer), "didDismiss " + std::to_string(c.answer)}));
    EXPECT_FALSE(alert.isVisible());
}

// With a cancel title the indexes are 0 for cancel and 1 onwards for the others: "No", "Si",
// "Luego" makes answer 2 "Luego". With a null cancel title the cancel index is -1 and the others
// start at 0.
const IndexCase kIndexCases[] = {
    {"CancelIsZero", QStringLiteral("Cancelar"), {QStringLiteral("Aceptar")}, 0, 0, 1, "clicked 0 Cancelar"},
    {"OthersFollowCancel", QStringLiteral("No"), {QStringLiteral("Si"), QStringLiteral("Luego")}, 2, 0, 1, "clicked 2 Luego"},
    {"WithoutCancelOthersStartAtZero",
     QString(),
     {QStringLiteral("Aceptar"), QStringLiteral("Reintentar")},
     0,
     -1,
     0,
     "clicked 0 Aceptar"},
};

INSTANTIATE_TEST_SUITE_P(Kit, AlertIndexes, ::testing::ValuesIn(kIndexCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Alerts, ADestroyedDelegateIsNotCalled) {
    auto answers = std::make_unique<Answers>();
    AlertView alert(QStringLiteral("Error"), QStringLiteral("x"), answers.get(), QStringLiteral("Aceptar"));
    alert.show();
    // The delegate goes away while the alert is on screen. The tap must still close the alert, and
    // delegate() must read null instead of a dangling pointer.
    answers.reset();
    AlertTestHook::tap(alert, 0);
    EXPECT_FALSE(alert.isVisible());
    EXPECT_EQ(alert.delegate(), nullptr);
}

TEST_F(Alerts, TheHookShowsWhatIsOnScreenAndAnswersEveryAlert) {
    Answers answers;
    AlertView first(QStringLiteral("Información"), QStringLiteral("Uno"), &answers, QStringLiteral("Aceptar"));
    AlertView second(QStringLiteral("Error"), QStringLiteral("Dos"), &answers, QStringLiteral("No"), {QStringLiteral("Si")});
    second.setTag(7);
    first.show();
    second.show();
    const QList<AlertView> shown = AlertTestHook::visibleAlerts();
    ASSERT_EQ(shown.size(), 2);
    // The alert shown last is on top and comes last in the list, so shown[1] is the second one.
    EXPECT_EQ(AlertTestHook::topAlert(), second);
    EXPECT_EQ(shown[1].message(), "Dos");
    EXPECT_EQ(shown[1].buttonTitles(), (QStringList{"No", "Si"}));
    EXPECT_EQ(shown[1].tag(), 7);

    // The standing answer applies to alerts shown from now on: the third closes by itself, while
    // the two already on screen stay.
    AlertTestHook::answerAll(0);
    AlertView third(QStringLiteral("Aviso"), QStringLiteral("Tres"), &answers, QStringLiteral("Aceptar"));
    third.show();
    AlertTestHook::processEvents();
    EXPECT_FALSE(third.isVisible());
    EXPECT_EQ(AlertTestHook::visibleAlerts().size(), 2);
}

TEST_F(Alerts, DismissalInCodeSkipsTheClick) {
    Answers answers;
    AlertView alert(QStringLiteral("Error"), QStringLiteral("x"), &answers, QStringLiteral("Aceptar"));
    alert.show();
    alert.dismissWithClickedButtonIndex(0, true);
    // Repeating the dismissal has no effect, so the two callbacks appear once in the log. There is
    // no "clicked" line, as no button was pressed.
    alert.dismissWithClickedButtonIndex(0, true);
    EXPECT_EQ(answers.log, (Log{"willDismiss 0", "didDismiss 0"}));
}

TEST_F(Alerts, AnAlertShownFromAnotherThreadIsQueuedToTheMainThread) {
    Answers answers;
    AlertView alert(QStringLiteral("Error"), QStringLiteral("Desde un hilo"), &answers, QStringLiteral("Aceptar"));
    AlertTestHook::answerNext(0);
    // The thread works on its own copy of the AlertView. Copies stand for the same alert, so the
    // answer still reaches the delegate given to the original.
    std::thread worker([alert]() mutable { alert.show(); });
    worker.join();
    // The worker has finished, yet nothing is on screen: the alert appears only when the main
    // thread processes its events, and the delegate is then called on that thread.
    EXPECT_TRUE(AlertTestHook::visibleAlerts().isEmpty());
    AlertTestHook::processEvents();
    EXPECT_EQ(answers.log.front(), "clicked 0 Aceptar");
    EXPECT_EQ(answers.thread, QThread::currentThread());
}

TEST_F(Alerts, ATapOnTheDrawnButtonAnswers) {
    kit::Window window;
    window.show();
    Answers answers;
    AlertView alert(QStringLiteral("Mensaje"), QStringLiteral("Se eliminarán 3 resultados"), &answers, QStringLiteral("Cancelar"),
                    {QStringLiteral("Aceptar")});
    alert.show();
    auto* widget = static_cast<kit::AlertWidget*>(kit::AlertCenter::instance().alertWidget());
    ASSERT_NE(widget, nullptr);
    // Cancel is button 0, so rectangle 1 belongs to "Aceptar". Its centre is converted to window
    // coordinates because the click is sent to the window.
    const QPoint accept = widget->mapTo(&window, widget->buttonRect(1).center());
    kittest::click(&window, accept);
    EXPECT_EQ(answers.log.front(), "clicked 1 Aceptar");
    EXPECT_EQ(kit::AlertCenter::instance().alertWidget(), nullptr);
}

}  // namespace
