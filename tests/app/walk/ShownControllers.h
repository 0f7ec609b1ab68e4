#pragma once
// The view controllers whose views are on screen, by their own class: a screen's tabs, cards and panes count, not
// only the screen on top. A controller is found through the object tree (containers and presenters adopt what they
// show) and through the tables it serves as data source or delegate (a pane that keeps its parts to itself).
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableView.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <typeinfo>

namespace walk {

// The class of an object as the code declares it, without namespaces (some screens declare no meta-object of
// their own, so the meta-object's name would be their base's; a table's data source need be no QObject).
template <class Polymorphic>
QString declaredClassOf(const Polymorphic& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    const QString full = QString::fromLatin1(status == 0 && name ? name.get() : mangled);
    return full.section(QStringLiteral("::"), -1);
}

inline bool onScreen(const kit::ViewController& c) {
    const QWidget* v = c.viewIfLoaded();
    return v && v->isVisible() && v->window() && v->window()->isVisible();
}

inline std::set<QString> classesOnScreen() {
    // One list of the widgets serves both the windows and the tables: each is a pass over every widget.
    const QWidgetList widgets = QApplication::allWidgets();
    std::set<const kit::ViewController*> found;
    for (QWidget* top : widgets)
        if (top->isWindow() && top->windowType() != Qt::Desktop)
            for (kit::ViewController* c : top->findChildren<kit::ViewController*>()) found.insert(c);
    // A popover's content may belong to no object on screen: the popover that shows it holds it, and its children
    // are found under it (those of a controller found under a window were found with it).
    for (const kit::PopoverController* p : kit::PopoverController::visiblePopovers())
        if (kit::ViewController* content = p->contentViewController(); content && found.insert(content).second)
            for (kit::ViewController* child : content->findChildren<kit::ViewController*>()) found.insert(child);
    std::set<QString> out;
    for (const kit::ViewController* c : found)
        if (onScreen(*c)) out.insert(declaredClassOf(*c));
    // A controller that serves a table on screen is shown by that table, whether or not its own view is.
    for (QWidget* w : widgets)
        if (auto* table = qobject_cast<kit::TableView*>(w); table && table->isVisible() && table->window()->isVisible()) {
            if (auto* c = dynamic_cast<kit::ViewController*>(table->dataSource())) out.insert(declaredClassOf(*c));
            if (auto* c = dynamic_cast<kit::ViewController*>(table->delegate())) out.insert(declaredClassOf(*c));
        }
    return out;
}

// The classes a walk has seen on screen so far: it looks at every step, and where a control shows something only
// while the user chooses in it (a jump menu, a popover), it looks then too.
inline std::set<QString>& classesSeen() {
    static std::set<QString> seen;
    return seen;
}
inline void noteClassesOnScreen() { classesSeen().merge(classesOnScreen()); }

}  // namespace walk
