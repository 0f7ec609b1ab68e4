#pragma once
// What a user is in the middle of on a screen, for a check that a synchronization ending under it loses none of
// it: each table with rows scrolled into its middle, a row marked where the table marks several and names its rows'
// keys (by a tap, as the user makes it, so a screen that keeps marks of its own hears it) or the open row held where it
// shows one, and the first text field being typed into. The keys of the marked rows and of the rows just above the top ones are
// what a synchronization takes away (`removable`); the row at the top, what it may change (`readRows`). After the end, what is
// lost is said in words: a table or field rebuilt (the widget the user was on went), the scroll place, a mark moved, dropped or
// left on another row when its own went, typed text overwritten, editing left. `end` gives the screen back as it was, through the
// user's own edit path, so the steps after it find it unchanged.
#include "ScreenTables.h"
#include "TypingCheck.h"

#include "kit/controller/ViewController.h"
#include "kit/controls/Label.h"
#include "kit/controls/SearchBar.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include "mobile/db/Database.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

class UserWork {
public:
    void begin(kit::ViewController* screen) {
        screen_ = screen;
        if (!screen || !screen->isViewLoaded()) return;
        holdTables(screen);
        typeInto(screen);
    }
    // A screen beside it (the menu the user opened it from): its lists are scrolled and marked too.
    void alsoOn(kit::ViewController* screen) {
        // Held upright the menu column is hidden in its popover: nothing of it is on screen to keep.
        if (!screen || !screen->isViewLoaded() || !screen->view()->isVisible() || screen == screen_) return;
        beside_.push_back(screen);
        holdTables(screen);
    }

private:
    void holdTables(kit::ViewController* screen) {
        for (kit::TableView* t : tablesOf(*screen)) {
            if (!t->isVisible() || rowCount(*t) == 0) continue;
            Table held{t};
            const int range = t->contentSize().height() - t->height();
            if (range > 0 && t->isScrollEnabled()) t->setContentOffset(QPoint(0, range / 2));
            held.offset = t->contentOffset().y();
            held.top = topRow(*t);
            held.editing = t->isEditing();
            const bool marks = t->isEditing() ? t->allowsMultipleSelectionDuringEditing() || t->allowsSelectionDuringEditing()
                                              : t->allowsSelection();
            held.aboveTop = keyAbove(*t, held.top.key);
            if (marks && multipleMarks(*t)) {
                if (const auto row = keyedRowInView(*t)) {
                    held.tapped = !t->indexPathsForSelectedRows().contains(*row);
                    if (held.tapped) t->tapRowAtIndexPath(*row);
                    held.marked = t->keyForRow(*row);
                }
            } else if (const auto open = t->indexPathForSelectedRow(); marks && open) {
                // One row at a time: the row the screen shows open is held; a tap would open another.
                held.marked = t->keyForRow(*open);
            }
            if (!held.marked.isEmpty()) {
                for (const kit::IndexPath& ip : t->indexPathsForSelectedRows()) held.markedKeys << t->keyForRow(ip);
                held.markedKeys.sort();
            }
            // Named now: the stored rows are what a synchronization takes away, the keys what must stay or go with them.
            for (const QString& key : {held.marked, held.aboveTop})
                if (!key.isEmpty()) held.removable.push_back({key, t->storedRowForKey(key)});
            for (const QString& key : QStringList{held.top.key} + held.markedKeys)
                if (!key.isEmpty()) held.storedOf.insert(key, t->storedRowForKey(key));
            tables_.push_back(std::move(held));
        }
    }
    // The first field outside a search bar gets "sinc" typed at its end. A search bar is only entered: what it
    // would narrow the list to is not the list the user scrolled.
    void typeInto(kit::ViewController* screen) {
        for (const bool search : {false, true}) {
            for (kit::TextField* f : screen->view()->findChildren<kit::TextField*>())
                if (typedInto(*f) && inSearchBar(f) == search && f->becomeFirstResponder()) {
                    field_ = f;
                    before_ = f->text();
                    if (!search) f->replaceCharacters(kit::TextRange{int(before_.size()), 0}, QStringLiteral("sinc"));
                    typed_ = f->text().isNull() ? QStringLiteral("") : f->text();
                    return;
                }
            if (search) return;
            for (kit::TextView* v : screen->view()->findChildren<kit::TextView*>())
                if (typedInto(*v) && v->becomeFirstResponder()) {
                    field_ = v;
                    before_ = v->text();
                    v->replaceCharacters(kit::TextRange{int(before_.size()), 0}, QStringLiteral("sinc"));
                    typed_ = v->text();
                    return;
                }
        }
    }
    static bool inSearchBar(const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const kit::SearchBar*>(p)) return true;
        return false;
    }

    static bool multipleMarks(const kit::TableView& t) {
        return t.isEditing() ? t.allowsMultipleSelectionDuringEditing() : t.allowsMultipleSelection();
    }
    // The keyed row just above the one at the top, if any.
    static QString keyAbove(const kit::TableView& t, const QString& topKey) {
        const auto top = t.indexPathForKey(topKey);
        if (!top) return {};
        for (kit::IndexPath ip = *top;;) {
            if (ip.row > 0) {
                --ip.row;
            } else {
                do --ip.section;
                while (ip.section >= 0 && t.numberOfRowsInSection(ip.section) == 0);
                if (ip.section < 0) return {};
                ip.row = t.numberOfRowsInSection(ip.section) - 1;
            }
            if (const QString key = t.keyForRow(ip); !key.isEmpty()) return key;
        }
    }

public:
    // The rows a synchronization may take away under the user: those marked and those just above the top, each with the
    // stored row it shows, where it shows one.
    QList<kit::RowKey> removable() const {
        QList<kit::RowKey> out;
        for (const Table& h : tables_)
            for (const kit::RowKey& key : h.removable)
                if (std::none_of(out.begin(), out.end(), [&](const kit::RowKey& k) { return k.text == key.text; })) out << key;
        return out;
    }

    // The keyed row at the top of each table that no synchronization takes away, with the texts its cell shows now: the
    // row being read, whose text a synchronization may change under the user.
    struct ReadRow {
        kit::RowKey key;
        QStringList shown;
    };
    QList<ReadRow> readRows() const {
        QList<ReadRow> out;
        for (const Table& h : tables_) {
            if (!h.table || h.top.key.isEmpty()) continue;
            if (std::any_of(h.removable.begin(), h.removable.end(), [&](const kit::RowKey& k) { return k.text == h.top.key; }))
                continue;
            if (const auto shown = shownNow(h.top.key)) out << ReadRow{{h.top.key, h.storedOf.value(h.top.key)}, *shown};
        }
        return out;
    }
    // The texts the row of `key` shows in the first table that lists it; none when no table does.
    std::optional<QStringList> shownNow(const QString& key) const {
        for (const Table& h : tables_) {
            const auto row = h.table ? h.table->indexPathForKey(key) : std::nullopt;
            const kit::TableViewCell* cell = row ? h.table->cellForRowAtIndexPath(*row) : nullptr;
            if (!cell) continue;
            QStringList texts;
            for (const QLabel* l : cell->findChildren<QLabel*>()) texts << l->text();
            for (const kit::Label* l : cell->findChildren<kit::Label*>()) texts << l->text();
            return texts;
        }
        return std::nullopt;
    }

    // What the user did that is gone now, after a synchronization that took away the rows of `removed`; empty: nothing.
    QStringList lost(const QStringList& removed = {}) const {
        QStringList out;
        if (!screen_ || !screen_->isViewLoaded() || !screen_->view()->isVisible()) {
            out << QStringLiteral("the screen went");
            return out;
        }
        for (const auto& beside : beside_)
            if (!beside || !beside->isViewLoaded() || !beside->view()->isVisible())
                out << QStringLiteral("the screen beside it went");
        for (const Table& h : tables_) {
            if (!h.table || !h.table->isVisible()) {
                out << QStringLiteral("a table the user was on was rebuilt or hidden");
                continue;
            }
            const kit::TableView& t = *h.table;
            if (t.isEditing() != h.editing) out << QStringLiteral("the table left its editing mode");
            const int end = std::max(0, t.contentSize().height() - t.height());
            if (!h.top.key.isEmpty()) {
                const auto row = t.indexPathForKey(h.top.key);
                // Rows gone below the place may leave the list too short to scroll that far: it stays at its end.
                const bool atEnd = row && t.rectForRowAtIndexPath(*row).top() + h.top.into > end && t.contentOffset().y() == end;
                if (row && !atEnd && topRow(t).key != h.top.key)
                    out << QStringLiteral("the scroll place moved: %1 was at the top, now %2").arg(h.top.key, topRow(t).key);
                else if (row && !atEnd && topRow(t).into != h.top.into)
                    out << QStringLiteral("the scroll place moved within %1").arg(h.top.key);
            } else if (t.contentOffset().y() != std::min(h.offset, end)) {
                out << QStringLiteral("the scroll place moved from %1 to %2").arg(h.offset).arg(t.contentOffset().y());
            }
            // A key names the same stored row after the synchronization: one that names another (a row number) moved the
            // user's mark or place onto that row.
            for (auto it = h.storedOf.cbegin(); it != h.storedOf.cend(); ++it)
                if (t.indexPathForKey(it.key()) && t.storedRowForKey(it.key()) != it.value())
                    out << QStringLiteral("the key %1 names another stored row now").arg(it.key());
            // A row the synchronization took away is no longer listed: a list that still shows it (and acts on it) missed
            // the synchronization of its package.
            for (const kit::RowKey& key : h.removable)
                if (removed.contains(key.text) && t.indexPathForKey(key.text))
                    out << QStringLiteral("the list still shows %1, which the synchronization took away").arg(key.text);
            if (!h.marked.isEmpty()) {
                // What was marked is still marked, each on its own row, but for the rows that went; nothing else is.
                QStringList now, kept;
                for (const kit::IndexPath& ip : t.indexPathsForSelectedRows()) now << t.keyForRow(ip);
                for (const QString& key : h.markedKeys)
                    if (!removed.contains(key) || t.indexPathForKey(key)) kept << key;
                now.sort();
                if (now != kept)
                    out << QStringLiteral("the marks on [%1] are now on [%2]")
                               .arg(h.markedKeys.join(QStringLiteral(", ")), now.join(QStringLiteral(", ")));
            }
        }
        if (!typed_.isNull()) {
            if (!field_)
                out << QStringLiteral("the field being typed was rebuilt");
            else if (text() != typed_)
                out << QStringLiteral("the typed \"%1\" became \"%2\"").arg(typed_, text());
            else if (!editing())
                out << QStringLiteral("the field being typed stopped being edited");
        }
        return out;
    }

    void end() {
        for (const Table& h : tables_) {
            // A mark the user tapped is taken back by a tap, so the screen hears that too; the open row stays the screen's.
            if (!h.table || !h.tapped) continue;
            if (const auto row = h.table->indexPathForKey(h.marked);
                row && h.table->indexPathsForSelectedRows().contains(*row) && multipleMarks(*h.table))
                h.table->tapRowAtIndexPath(*row);
        }
        if (auto* f = qobject_cast<kit::TextField*>(field_)) {
            f->replaceCharacters(kit::TextRange{0, int(f->text().size())}, before_);
            f->resignFirstResponder();
        } else if (auto* v = qobject_cast<kit::TextView*>(field_)) {
            v->replaceCharacters(kit::TextRange{0, int(v->text().size())}, before_);
            v->resignFirstResponder();
        }
        for (const Table& h : tables_)
            if (h.table) h.table->setContentOffset(QPoint(0, 0));
        tables_.clear();
        field_ = nullptr;
        typed_ = QString();
    }

    bool typedSomewhere() const { return !typed_.isNull(); }

private:
    struct Top {
        QString key;
        int into = 0;
    };
    struct Table {
        QPointer<kit::TableView> table;
        int offset = 0;
        Top top;
        bool editing = false;
        QString marked;
        bool tapped = false;     // marked by a tap among several
        QStringList markedKeys;  // every row marked once the user marked, sorted
        QString aboveTop;
        QList<kit::RowKey> removable;             // the marked row and the one above the top
        QHash<QString, kit::StoredRow> storedOf;  // the stored row each held key named
    };

    static int rowCount(const kit::TableView& t) {
        int n = 0;
        for (int s = 0; s < t.numberOfSections(); ++s) n += t.numberOfRowsInSection(s);
        return n;
    }
    // The first keyed row showing at the top, and how far the scroll is into it.
    static Top topRow(const kit::TableView& t) {
        const int y = t.contentOffset().y();
        for (int dy = 0; dy < t.height(); dy += 4)
            if (const auto ip = t.indexPathForRowAtPoint(QPoint(t.width() / 2, y + dy)); ip && !t.keyForRow(*ip).isEmpty())
                return {t.keyForRow(*ip), y - t.rectForRowAtIndexPath(*ip).top()};
        return {};
    }
    // A keyed row in the middle of what shows: the one a user would mark.
    // Not the last row where another shows: a row taken away then leaves a row after it, where a mark held by its row
    // number would land.
    static std::optional<kit::IndexPath> keyedRowInView(const kit::TableView& t) {
        const int top = t.contentOffset().y();
        const int y = top + t.height() / 2;
        std::optional<kit::IndexPath> found;
        for (int dy = 0; !found && dy < t.height() / 2; dy += 4)
            if (const auto ip = t.indexPathForRowAtPoint(QPoint(t.width() / 2, y + dy)); ip && !t.keyForRow(*ip).isEmpty())
                found = ip;
        const auto last = [&t](const kit::IndexPath& ip) {
            return ip.section == t.numberOfSections() - 1 && ip.row == t.numberOfRowsInSection(ip.section) - 1;
        };
        if (found && !last(*found)) return found;
        for (int at = y; at >= top; at -= 4)
            if (const auto ip = t.indexPathForRowAtPoint(QPoint(t.width() / 2, at));
                ip && !last(*ip) && !t.keyForRow(*ip).isEmpty())
                return ip;
        return found;
    }
    QString text() const {
        if (auto* f = qobject_cast<kit::TextField*>(field_)) return f->text();
        if (auto* v = qobject_cast<kit::TextView*>(field_)) return v->text();
        return {};
    }
    bool editing() const {
        if (auto* f = qobject_cast<kit::TextField*>(field_)) return f->isEditing();
        if (auto* v = qobject_cast<kit::TextView*>(field_)) return v->isEditing();
        return false;
    }

    QPointer<kit::ViewController> screen_;
    std::vector<QPointer<kit::ViewController>> beside_;
    std::vector<Table> tables_;
    QPointer<QWidget> field_;
    QString before_;
    QString typed_;
};

// The changes waiting to be sent in these databases.
inline long long pendingChanges(const std::vector<std::shared_ptr<mobile::Database>>& databases) {
    long long n = 0;
    for (const auto& db : databases) n += db->countPendingOperations();
    return n;
}

}  // namespace testsupport
