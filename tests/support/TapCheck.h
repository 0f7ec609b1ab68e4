#pragma once
// A tap starts no statement on the main thread, read or write: what a tap needs is what the screen's model holds
// already, and what it writes goes through the worker. The check watches the main thread's read connections of the
// three packages, and what the main thread runs on their writers, over each tap's synchronous dispatch (the kit tells
// it where a tap begins and ends); a tap that read where `kReadsWhileTapping` does not list it, or wrote where
// `kWritesWhileTapping` does not, is reported with what was tapped and the first statement of each. Installed for
// every GUI suite of the application (TapCheckEnvironment.cpp), so every tap of a screen test, a tour or a walk is
// held to it.
#include "support/DrawingCheck.h"
#include "support/MainThreadWrites.h"
#include "support/ReadsWhileTapping.h"
#include "support/StatementCount.h"

#include "kit/controller/BarButtonItem.h"
#include "kit/controller/TapObserver.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/BarItemButton.h"
#include "kit/controls/Button.h"
#include "mobile/db/Database.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace testsupport {

// A tap that started statements: who it was handed to, what was tapped, what it read and what it ran on a writer.
struct ReportedTap {
    std::string screen;
    std::string tapped;
    StartedReads reads;
    StartedReads writes;
};

namespace tapcheck_detail {

// The class a tap is charged to: the delegate it went to, else the innermost screen holding what was tapped.
inline std::string screenOf(const kit::Tap& tap) {
    if (tap.answerer) return drawingcheck_detail::classOf(*tap.answerer);
    if (const kit::ViewController* screen = kit::ViewController::owning(tap.sender))
        return drawingcheck_detail::classOf(typeid(*screen));
    return tap.sender ? drawingcheck_detail::classOf(typeid(*tap.sender)) : std::string("?");
}

inline std::string tappedOf(const kit::Tap& tap) {
    QString text = tap.text;
    if (const auto* button = qobject_cast<const kit::Button*>(tap.sender); button && text.isEmpty())
        text = button->currentTitle();
    if (const auto* shown = qobject_cast<const kit::BarItemButton*>(tap.sender); shown && shown->item() && text.isEmpty())
        text = shown->item()->title();
    const std::string sender = tap.sender ? drawingcheck_detail::classOf(typeid(*tap.sender)) : std::string("?");
    return text.isEmpty() ? sender : sender + " \"" + text.toStdString() + "\"";
}

// The main thread's read connections of the packages whose files are there; a package without one has nothing to
// read. A thread inside a write reads on the writer, where its statements count as writes.
inline std::vector<sqlite3*> readConnections() {
    std::vector<sqlite3*> handles;
    for (mobile::Database* db : packageDatabases()) {
        if (!db || !db->databaseExists() || db->dblock().heldByCurrentThread()) continue;
        try {
            handles.push_back(db->reader().handle());
        } catch (const std::exception&) {
            // A database that cannot be read now (no key yet) starts no statement either.
        }
    }
    return handles;
}

}  // namespace tapcheck_detail

class TapCheck : public kit::TapObserver {
public:
    using Report = std::function<void(const ReportedTap&)>;
    explicit TapCheck(Report report, const std::vector<ListedTap>& reading = kReadsWhileTapping,
                      const std::vector<ListedTap>& writing = kWritesWhileTapping)
        : report_(std::move(report)), reading_(reading), writing_(writing) {}

    // What was tapped is named at once: a tap may delete its own button.
    void tapBegan(const kit::Tap& tap) override {
        screen_ = tapcheck_detail::screenOf(tap);
        tapped_ = tapcheck_detail::tappedOf(tap);
        counted_.emplace(tapcheck_detail::readConnections());
        written_.emplace(packageDatabases());
    }
    void tapEnded(const kit::Tap&) override {
        if (!counted_ || !written_) return;
        ReportedTap tap{screen_, tapped_, {}, {}};
        tap.reads.add(*counted_);
        tap.writes.statements = written_->count();
        tap.writes.first = written_->first();
        counted_.reset();
        written_.reset();
        const bool readUnlisted = tap.reads.statements > 0 && !listedTap(reading_, screen_, tapped_);
        const bool wroteUnlisted = tap.writes.statements > 0 && !listedTap(writing_, screen_, tapped_);
        if (readUnlisted || wroteUnlisted) report_(tap);
    }

private:
    Report report_;
    const std::vector<ListedTap>& reading_;
    const std::vector<ListedTap>& writing_;
    std::string screen_;
    std::string tapped_;
    std::optional<StatementCount> counted_;
    std::optional<MainThreadWrites> written_;
};

// While it lives, `check` watches the taps in place of whatever watched them before.
class InstalledTapCheck {
public:
    explicit InstalledTapCheck(TapCheck& check) : before_(kit::TapObserver::installed()) { kit::TapObserver::install(&check); }
    ~InstalledTapCheck() { kit::TapObserver::install(before_); }
    InstalledTapCheck(const InstalledTapCheck&) = delete;
    InstalledTapCheck& operator=(const InstalledTapCheck&) = delete;

private:
    kit::TapObserver* before_;
};

// The report of the check every GUI suite runs under: the test fails with the tap and the first statement it read
// and wrote.
inline void failReportedTap(const ReportedTap& tap) {
    std::ostringstream failure;
    failure << "a tap on " << tap.tapped << " (" << tap.screen << ") started " << tap.reads.statements << " reads and "
            << tap.writes.statements << " writes on the main thread";
    if (tap.reads.statements > 0) failure << ", the first read " << tap.reads.first;
    if (tap.writes.statements > 0) failure << ", the first write " << tap.writes.first;
    failure << "; use what the screen's model holds, read and write through the worker (or list the tap with its "
               "reason in support/ReadsWhileTapping.h)";
    ADD_FAILURE() << failure.str();
}

}  // namespace testsupport
