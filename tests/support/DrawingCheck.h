#pragma once
// Drawing starts no statement on the main thread: a screen draws a model it read off the main thread. The check
// draws what a window shows once more, the way the kit draws it when a row changes (every table's rows on screen
// asked for again with their heights, headers and layout, then each pane painted), with the statement counter on
// the main thread's read connections of the three packages. A table's statements are its data source's, a pane's
// paint its screen's; a drawer that read and is not in the list of `kReadsWhileDrawing` fails. The walk and the
// frames suites run it on every screen they open, in every configuration.
#include "support/ReadsWhileDrawing.h"
#include "support/StatementCount.h"

#include "kit/Window.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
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

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace testsupport {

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

// The screens whose panes the window shows: what is presented over it (the deepest), else each column's top; and
// the screen of every popover on screen.
inline std::vector<kit::ViewController*> shownScreens(kit::Window& window) {
    const auto top = [](kit::ViewController* c) {
        auto* stack = qobject_cast<kit::NavigationController*>(c);
        return stack && stack->topViewController() ? stack->topViewController() : c;
    };
    std::vector<kit::ViewController*> out;
    if (kit::ViewController* root = window.rootViewController()) {
        kit::ViewController* presented = root;
        while (kit::ViewController* p = presented->presentedViewController()) presented = p;
        if (presented != root) {
            out.push_back(top(presented));
        } else if (auto* split = qobject_cast<kit::SplitViewController*>(root)) {
            for (kit::ViewController* column : {split->masterViewController(), split->detailViewController()})
                if (column) out.push_back(top(column));
        } else {
            out.push_back(root);
        }
    }
    for (kit::PopoverController* p : kit::PopoverController::visiblePopovers())
        if (p->contentViewController()) out.push_back(top(p->contentViewController()));
    return out;
}

}  // namespace drawingcheck_detail

// What a drawer started while it drew: how many statements, and the first.
struct DrawnReads {
    std::int64_t statements = 0;
    std::string first;
    void add(const StatementCount& counted) {
        if (statements == 0) first = counted.first();
        statements += counted.count();
    }
};

// The statements each drawer started while what `window` shows was drawn again.
inline std::map<std::string, DrawnReads> drawAgain(kit::Window& window) {
    using drawingcheck_detail::classOf;
    mobile::Database* databases[] = {SUP_MIRVOMIRVODB::instance().get(), SUP_CMKTCMKTDB::instance().get(),
                                     SUP_JOQ00JOQ00DB::instance().get()};
    std::map<std::string, DrawnReads> out;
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
        if (!source) continue;
        const std::string drawer = classOf(typeid(*source));
        StatementCount statements(databases);
        table->reloadRowsAtIndexPaths(table->indexPathsForVisibleRows(), kit::TableViewRowAnimation::None);
        out[drawer].add(statements);
    }
    for (const QPointer<kit::HorizontalTableView>& strip : strips) {
        if (!strip || !drawingcheck_detail::shown(strip) || !strip->delegate()) continue;
        const std::string drawer = classOf(typeid(*strip->delegate()));
        StatementCount statements(databases);
        strip->reloadData();
        strip->grab();
        out[drawer].add(statements);
    }
    for (kit::ViewController* screen : drawingcheck_detail::shownScreens(window)) {
        QWidget* view = screen->viewIfLoaded();
        if (!drawingcheck_detail::shown(view)) continue;
        StatementCount statements(databases);
        view->grab();
        out[classOf(typeid(*screen))].add(statements);
    }
    return out;
}

// Draws what `window` shows again; each drawer that started a statement meanwhile, and that the list does not
// name, fails the test with `where` (the path that opened the screen).
inline void expectNoReadsWhileDrawing(kit::Window& window, const QString& where) {
    for (const auto& [drawer, reads] : drawAgain(window)) {
        if (readsWhileDrawing(drawer)) continue;
        EXPECT_EQ(reads.statements, 0) << where.toStdString() << ": " << drawer << " started " << reads.statements
                                       << " statements on the main thread while it drew, the first " << reads.first
                                       << "; read them with its rows off the main thread (or list it with its "
                                          "reason in support/ReadsWhileDrawing.h)";
    }
}

}  // namespace testsupport
