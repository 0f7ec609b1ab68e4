/*
 * Holds unsaved form texts in one process-wide map, by panel and row key, behind one mutex that
 * every access to the map takes. A draft enters through keep, is handed to a screen and marked as
 * shown through fieldsOf, and leaves through saved, forget, forgetRow or forgetAll. The calls for
 * a single text wrap it as a form of one field and share the same entries. The map is in memory
 * only, so drafts end with the process.
 */
#include "app/common/TypedDrafts.h"

#include "app/common/GoneRowDrafts.h"

#include <map>
#include <mutex>
#include <utility>

namespace {
namespace FILE_LOCAL {

struct Kept {
    TypedDrafts::Fields fields;
    kit::StoredRow row;
    // Turns null by itself when the screen is destroyed, so a closed screen has nothing to
    // unregister.
    QPointer<QObject> shownBy;
};

struct Drafts {
    std::mutex mutex;
    std::map<std::pair<std::string, QString>, Kept> byRow;
};

Drafts& drafts() {
    static Drafts d;
    return d;
}

const QChar kWithin = QLatin1Char('/');

}  // namespace FILE_LOCAL
}  // namespace

void TypedDrafts::keep(const std::string& panel, const QString& key, const Fields& fields, const kit::StoredRow& row) {
    {
        auto& d = FILE_LOCAL::drafts();
        std::lock_guard lock(d.mutex);
        // Replaces the whole entry, shownBy included: the draft counts as not shown until fieldsOf
        // is called again.
        d.byRow[{panel, key}] = {fields, row};
    }
    // Outside the block above, so the mutex, which is not recursive, is already free if this call
    // comes back to the drafts.
    GoneRowDrafts::follow();
}

void TypedDrafts::saved(const std::string& panel, const QString& key, const Fields& fields) {
    auto& d = FILE_LOCAL::drafts();
    std::lock_guard lock(d.mutex);
    // A save of "a" that lands after "b" was kept finds other fields and leaves "b" in place.
    if (auto it = d.byRow.find({panel, key}); it != d.byRow.end() && it->second.fields == fields) d.byRow.erase(it);
}

std::optional<TypedDrafts::Fields> TypedDrafts::fieldsOf(const std::string& panel, const QString& key, QObject* screen) {
    auto& d = FILE_LOCAL::drafts();
    std::lock_guard lock(d.mutex);
    auto it = d.byRow.find({panel, key});
    if (it == d.byRow.end()) return std::nullopt;
    it->second.shownBy = screen;
    return it->second.fields;
}

void TypedDrafts::keep(const std::string& panel, const QString& key, const QString& text, const kit::StoredRow& row) {
    keep(panel, key, Fields{text}, row);
}

void TypedDrafts::saved(const std::string& panel, const QString& key, const QString& text) { saved(panel, key, Fields{text}); }

std::optional<QString> TypedDrafts::of(const std::string& panel, const QString& key, QObject* screen) {
    const auto fields = fieldsOf(panel, key, screen);
    // A form of several fields kept under the same panel and key is not a single text and reads as
    // none.
    if (!fields || fields->size() != 1) return std::nullopt;
    return fields->front();
}

QString TypedDrafts::keyWithin(const QString& owner, const QString& row) { return owner + FILE_LOCAL::kWithin + row; }

void TypedDrafts::forgetRow(const QString& key) {
    auto& d = FILE_LOCAL::drafts();
    std::lock_guard lock(d.mutex);
    std::erase_if(d.byRow, [&](const auto& draft) {
        const QString& of = draft.first.second;
        // The separator keeps keys apart: "12" takes "12" and "12/3" but leaves "123".
        return of == key || of.startsWith(key + FILE_LOCAL::kWithin);
    });
}

void TypedDrafts::forgetAll() {
    auto& d = FILE_LOCAL::drafts();
    std::lock_guard lock(d.mutex);
    d.byRow.clear();
}

std::vector<TypedDrafts::Draft> TypedDrafts::keptForStoredRows() {
    auto& d = FILE_LOCAL::drafts();
    std::lock_guard lock(d.mutex);
    std::vector<Draft> out;
    for (const auto& [at, kept] : d.byRow)
        if (!kept.row.isEmpty() && !kept.shownBy) out.push_back({at.first, at.second, kept.fields, kept.row});
    return out;
}

bool TypedDrafts::forget(const Draft& draft) {
    auto& d = FILE_LOCAL::drafts();
    std::lock_guard lock(d.mutex);
    auto it = d.byRow.find({draft.panel, draft.key});
    if (it == d.byRow.end() || it->second.fields != draft.fields || it->second.shownBy) return false;
    d.byRow.erase(it);
    return true;
}

QString TypedDrafts::keptSentence(const QString& ofWhat) {
    return QStringLiteral(" Lo escrito se conserva y se guardará al salir de nuevo %1.").arg(ofWhat);
}
