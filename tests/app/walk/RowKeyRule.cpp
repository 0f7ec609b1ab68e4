// The rule that a list's keys name the stored rows its rows show: only then can the walk's synchronization take away
// the row a key names and see that the mark and the place went with it, or stayed on their own rows.
#include "WalkFixture.h"

#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableView.h"

#include <QApplication>

namespace walk {

namespace {

// The lists whose keyed rows show no stored row: what they list is made by the screen, one row for each thing it
// offers, so no synchronization removes a row above another. A list that shows stored rows is not one of them.
constexpr LeftOut kComposedRows[] = {
    {"ZCabeceraAccion", "the action's own fields, a row each in the header's fixed order (its channels name theirs)"},
};

// The lists a walk may meet with no row to show, by the rule that empties them: the key rule and the synchronization's
// removals hold them in the walks where they show rows. Any other list a walk meets empty is a list those rules never
// held there.
constexpr LeftOut kShownEmpty[] = {
    {"PVController", "the point of sale's menu, empty until one is chosen: the point of sale's walk taps its rows"},
    {"DSTRBDetail", "the distributor's menu, empty until one is chosen: the distributor's walk taps its rows"},
};

// Every list on screen: the screen's, the menu's beside it, and those of the screens under a sheet or a popover (the
// home pane's list whose row opened the sheet), each once.
QList<const kit::TableView*> listsOnScreen() {
    QList<const kit::TableView*> out;
    for (const QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<const kit::TableView*>(w); t && t->isVisible() && t->window()->isVisible() && t->dataSource())
            out << t;
    return out;
}

}  // namespace

void NavigationWalkTest::expectKeysNameStoredRows(const Visit& v) {
    if (v.screen && v.screen->isViewLoaded()) expectKeysNameStoredRows(v.path);
}

void NavigationWalkTest::expectKeysNameStoredRows(const QString& path) {
    for (const kit::TableView* t : listsOnScreen()) {
        const QString source = declaredClassOf(*t->dataSource());
        noteListMet(*t, source, path);
        if (isLeftOut(kComposedRows, source) || (!atEveryScreen() && keysChecked.count(source))) continue;
        QStringList unnamed;
        bool keyed = false;
        for (int s = 0; s < t->numberOfSections(); ++s)
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
                if (const QString key = t->keyForRow({s, r}); !key.isEmpty()) {
                    keyed = true;
                    if (t->storedRowForKey(key).isEmpty()) unnamed << key;
                }
        // CI's walks check a data source at the first screen where it names keys; the others at every screen.
        if (keyed) keysChecked.insert(source);
        if (unnamed.isEmpty()) continue;
        ADD_FAILURE() << path.toStdString() << " (" << source.toStdString() << "): the keys ["
                      << unnamed.mid(0, 5).join(QStringLiteral(", ")).toStdString()
                      << "] name no stored row: name the row each shows, or, where the screen makes the rows itself, "
                         "add the list to the lists of composed rows";
    }
}

void NavigationWalkTest::noteListMet(const kit::TableView& t, const QString& source, const QString& path) {
    if (listsMetEmpty.count(source) && !listsMetEmpty.at(source).has_value()) return;
    // A keyed list's rows without a key are its notice that nothing is listed ("No existen …"): no row of it.
    const bool keyed = dynamic_cast<const kit::KeyedDataSource*>(t.dataSource()) != nullptr;
    bool rows = false;
    for (int s = 0; s < t.numberOfSections() && !rows; ++s)
        for (int r = 0; r < t.numberOfRowsInSection(s) && !rows; ++r) rows = !keyed || !t.keyForRow({s, r}).isEmpty();
    if (rows)
        listsMetEmpty[source].reset();
    else if (!isLeftOut(kShownEmpty, source))
        listsMetEmpty.try_emplace(source, path);
}

void NavigationWalkTest::expectEveryListMetWithRows() const {
    for (const auto& [source, path] : listsMetEmpty)
        if (path)
            ADD_FAILURE() << path->toStdString() << " (" << source.toStdString()
                          << "): the list showed no row at any screen of the walk, so no rule held its keys, marks or "
                             "place: seed the walk's devices with a row or two it lists, or, where it is empty by the "
                             "rule there, add it to the lists shown empty";
}

}  // namespace walk
