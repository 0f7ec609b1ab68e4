/*
 * Decides what the distributor screens show, search and save, without keeping state: each method
 * works from its arguments alone. The list goes through nameLess and then sections, which expects
 * names already in that order. The save rules return no value when there is nothing to save, so a
 * caller must test the result before acting on it.
 */
#include "app/distributors/DistributorRules.h"

#include "app/common/StoredText.h"

#include <QRegularExpression>

#include <algorithm>

// Form C makes an accented letter equal whether it is stored as one character or as letter plus
// accent. The comparison goes by code, so "Zoe" comes before "alba".
bool DistributorRules::nameLess(const QString& a, const QString& b) {
    return a.normalized(QString::NormalizationForm_C) < b.normalized(QString::NormalizationForm_C);
}

std::vector<DistributorRules::Section> DistributorRules::sections(const QStringList& sortedNames) {
    std::vector<Section> out;
    for (int i = 0; i < sortedNames.size(); ++i) {
        const QString name = sortedNames[i].normalized(QString::NormalizationForm_C);
        // A surrogate pair is one character.
        const QString first = name.isEmpty() ? QString() : name.left(name.at(0).isHighSurrogate() ? 2 : 1).toUpper();
        // All sections are searched, not just the last, because names sharing a title need not be
        // neighbours: "Ana", "Zoe", "alba" gives "A" the rows 0 and 2 and "Z" the row 1.
        auto it = std::find_if(out.begin(), out.end(), [&](const Section& s) { return s.title == first; });
        if (it == out.end()) {
            out.push_back({first, {}});
            // push_back may move the vector's storage, so the iterator is taken anew.
            it = out.end() - 1;
        }
        it->rows.push_back(i);
    }
    // Sections were added as their first name turned up: "Zoe", "bea" yields "Z" before "B", and
    // this puts "B" first.
    std::stable_sort(out.begin(), out.end(), [](const Section& a, const Section& b) { return nameLess(a.title, b.title); });
    return out;
}

std::optional<mobile::Query> DistributorRules::dinamicQueryWith(const std::optional<QString>& nombre,
                                                                const std::optional<QString>& localidad,
                                                                const std::optional<QString>& codigo,
                                                                const std::optional<QString>& tipo) {
    std::optional<mobile::TestCriteria> test;
    const std::pair<const std::optional<QString>*, const char*> criteria[] = {
        {&nombre, "r.NAME"}, {&localidad, "r.CITY"}, {&codigo, "r.POSTAL_CODE"}, {&tipo, "r.TYPE"}};
    for (const auto& [value, attribute] : criteria) {
        // An emptied field counts as not given, like a missing one.
        if (!*value || (*value)->isEmpty()) continue;
        mobile::TestCriteria t = mobile::TestCriteria::match(attribute, (*value)->toStdString());
        test = test ? (*test && t) : t;
    }
    if (!test) return std::nullopt;
    mobile::Query q;
    q.from("RESELLER", "r").select("r.*").where(*test);
    return q;
}

bool DistributorRules::validEmail(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

std::optional<QString> DistributorRules::emailToSave(const std::optional<QString>& stored, const QString& edited,
                                                     bool wasEdited) {
    // A missing stored address compares as empty, so a field left blank saves nothing. Blanking a
    // stored address saves nothing either, as the empty text fails validEmail.
    if (!wasEdited || edited == stored.value_or(QString())) return std::nullopt;
    if (!validEmail(edited)) return std::nullopt;
    return edited;
}

QString DistributorRules::commentText(std::vector<CommentRow> rows) {
    // Indicators compare as text: "09" comes before "10", but a bare "9" would come after it. The
    // rows are the method's own copy, so the caller's order is untouched.
    std::stable_sort(rows.begin(), rows.end(), [](const CommentRow& a, const CommentRow& b) { return a.ind < b.ind; });
    std::vector<std::string> shown;
    for (const CommentRow& r : rows)
        if (!r.deleted) shown.push_back(StoredText::firstOf({r.pendingUpdate, r.pendingCreate, r.text}));
    // The rows the back end cut one comment into go on without a blank (one inside a word would be saved back);
    // only rows written apart are set apart by one.
    return StoredText::joined(shown, " ");
}

std::optional<DistributorRules::CommentSave> DistributorRules::commentSave(std::size_t rows, bool modified,
                                                                           bool resellerPending) {
    if (!modified) return std::nullopt;
    CommentSave save;
    save.create = rows == 0;
    // With 3 rows the first is kept for the update and 2 are deleted. The test also keeps the
    // unsigned subtraction from wrapping round at 0 rows.
    save.deletes = rows > 1 ? rows - 1 : 0;
    save.updateReseller = !resellerPending;
    return save;
}

// Built on the first call and kept for the whole run, so the reference stays valid. DSTRBLogic
// uses the position in this list as its section number.
const std::vector<std::pair<QString, std::string>>& DistributorRules::logisticSections() {
    static const std::vector<std::pair<QString, std::string>> s{{kSubConcesionarios, kSubcon}, {kSubDistribuidores, kSubdist}};
    return s;
}
