// The rule that a list's keys name the stored rows its rows show: only then can the walk's synchronization take away
// the row a key names and see that the mark and the place went with it, or stayed on their own rows.
#include "WalkFixture.h"

#include "kit/table/TableView.h"

namespace walk {

namespace {

// The lists whose keyed rows show no stored row: what they list is made by the screen, one row for each thing it
// offers, so no synchronization removes a row above another. A list that shows stored rows is not one of them.
constexpr LeftOut kComposedRows[] = {
    {"ZCabeceraAccion", "the action's own fields, a row each in the header's fixed order (its channels name theirs)"},
};

}  // namespace

void NavigationWalkTest::expectKeysNameStoredRows(const Visit& v) {
    if (!v.screen || !v.screen->isViewLoaded()) return;
    QList<kit::TableView*> tables = v.screen->view()->findChildren<kit::TableView*>();
    if (auto* own = qobject_cast<kit::TableView*>(v.screen->view())) tables.prepend(own);
    if (PVController* menu = master(); menu && menu->isViewLoaded()) tables += menu->view()->findChildren<kit::TableView*>();
    for (const kit::TableView* t : tables) {
        if (!t->isVisible() || !t->dataSource()) continue;
        const QString source = declaredClassOf(*t->dataSource());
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
        ADD_FAILURE() << v.path.toStdString() << " (" << source.toStdString() << "): the keys ["
                      << unnamed.mid(0, 5).join(QStringLiteral(", ")).toStdString()
                      << "] name no stored row: name the row each shows, or, where the screen makes the rows itself, "
                         "add the list to the lists of composed rows";
    }
}

}  // namespace walk
