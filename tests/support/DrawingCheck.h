#pragma once
// Drawing starts no statement on the main thread: a screen draws a model it read off the main thread. The check
// draws what the screen shows once more, the way the kit draws it when rows change (every table on screen asks
// again for its rows' heights, its headers and the rows in view, a strip fills its views again), with the
// statement counter on the main thread's read connections of the three packages. A table's statements are its
// data source's, a strip's its delegate's; a drawer that read and is not in the list of `kReadsWhileDrawing`
// fails. The walk and the frames suites run it on every screen they open, in every configuration. Panes are not
// painted again: painting draws what the rows hold and costs the suites more than the rows do.
#include "support/ReadsWhileDrawing.h"
#include "support/StatementCount.h"

#include "kit/table/HorizontalTableView.h"
#include "kit/table/TableView.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"

#include <QApplication>
#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace testsupport {

// The three packages' databases, whose main-thread statements the checks count.
inline std::array<mobile::Database*, 3> packageDatabases() {
    return {SUP_MIRVOMIRVODB::instance().get(), SUP_CMKTCMKTDB::instance().get(), SUP_JOQ00JOQ00DB::instance().get()};
}

namespace drawingcheck_detail {

// The class an object was made as, without namespaces: what the list of exceptions names.
inline std::string classOf(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string full = status == 0 && name ? name.get() : type.name();
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

inline bool shown(const QWidget* w) { return w && w->isVisible() && w->window() && w->window()->isVisible(); }

}  // namespace drawingcheck_detail

// What the main thread started (while a drawer drew, or while a screen opened): how many statements, and the first.
struct StartedReads {
    std::int64_t statements = 0;
    std::string first;
    void add(const StatementCount& counted) {
        if (statements == 0) first = counted.first();
        statements += counted.count();
    }
};

// Which of the tables and strips on screen a check draws again: a table or strip with the drawer answering it.
using DrawnChoice = std::function<bool(const QWidget& view, const void* drawer)>;

// The statements each drawer started while what is on screen (what `chosen` keeps of it) was drawn again.
inline std::map<std::string, StartedReads> drawAgain(const DrawnChoice& chosen = {}) {
    using drawingcheck_detail::classOf;
    const auto databases = packageDatabases();
    std::map<std::string, StartedReads> out;
    // Tables first, all found before any is drawn: drawing a row makes the tables nested in it anew.
    std::vector<QPointer<kit::TableView>> tables;
    std::vector<QPointer<kit::HorizontalTableView>> strips;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!drawingcheck_detail::shown(w)) continue;
        if (auto* t = qobject_cast<kit::TableView*>(w)) tables.emplace_back(t);
        if (auto* h = qobject_cast<kit::HorizontalTableView*>(w)) strips.emplace_back(h);
    }
    for (const QPointer<kit::TableView>& table : tables) {
        if (!table || !drawingcheck_detail::shown(table)) continue;
        const kit::TableViewDataSource* source = table->dataSource();
        if (!source || (chosen && !chosen(*table, source))) continue;
        const std::string drawer = classOf(typeid(*source));
        StatementCount statements(databases);
        table->reloadRowsAtIndexPaths(table->indexPathsForVisibleRows(), kit::TableViewRowAnimation::None);
        out[drawer].add(statements);
    }
    for (const QPointer<kit::HorizontalTableView>& strip : strips) {
        if (!strip || !drawingcheck_detail::shown(strip) || !strip->delegate()) continue;
        if (chosen && !chosen(*strip, strip->delegate())) continue;
        const std::string drawer = classOf(typeid(*strip->delegate()));
        StatementCount statements(databases);
        strip->reloadData();
        strip->grab();
        out[drawer].add(statements);
    }
    return out;
}

// Draws what is on screen again; each drawer that started a statement meanwhile, and that the list does not name,
// fails the test with `where` (the path that opened the screen).
inline void expectNoReadsWhileDrawing(const QString& where, const DrawnChoice& chosen = {}) {
    for (const auto& [drawer, reads] : drawAgain(chosen)) {
        if (readsWhileDrawing(drawer)) continue;
        EXPECT_EQ(reads.statements, 0) << where.toStdString() << ": " << drawer << " started " << reads.statements
                                       << " statements on the main thread while it drew, the first " << reads.first
                                       << "; read them with its rows off the main thread (or list it with its "
                                          "reason in support/ReadsWhileDrawing.h)";
    }
}

// A walk's drawing check: at each step it draws again the tables and strips of the screen the step opened, and those
// beside it (the menu column's, the home pane's) the first time it meets each with its drawer, since the same
// drawer draws them again at every step that leaves them standing.
class StepDrawingCheck {
public:
    void expectNoReadsWhileDrawing(const QString& where, const QWidget* screen) {
        testsupport::expectNoReadsWhileDrawing(where, [&](const QWidget& view, const void* drawer) {
            if (screen && (screen == &view || screen->isAncestorOf(&view))) return true;
            return firstMeeting(view, drawer);
        });
    }

private:
    bool firstMeeting(const QWidget& view, const void* drawer) {
        // A view gone leaves its entry empty: another made at its address is met anew.
        std::erase_if(met_, [](const Met& m) { return !m.view; });
        for (const Met& m : met_)
            if (m.view == &view && m.drawer == drawer) return false;
        met_.push_back({const_cast<QWidget*>(&view), drawer});
        return true;
    }
    struct Met {
        QPointer<QWidget> view;
        const void* drawer;
    };
    std::vector<Met> met_;
};

}  // namespace testsupport
