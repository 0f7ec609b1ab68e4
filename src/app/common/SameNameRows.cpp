/*
 * Counts the rows by name and by name with town in a first pass, then picks each label in a
 * second, because whether a name is shared is known only once all the rows are seen.
 */
#include "app/common/SameNameRows.h"

#include <map>

namespace {
namespace FILE_LOCAL {

// Names and towns the user would read as the same: case and spacing aside.
QString asRead(const QString& text) { return text.simplified().toCaseFolded(); }

}  // namespace FILE_LOCAL
}  // namespace

std::vector<QString> SameNameRows::besideNames(const std::vector<Row>& rows) {
    using FILE_LOCAL::asRead;
    std::map<QString, int> byName;
    std::map<std::pair<QString, QString>, int> byNameAndTown;
    for (const Row& r : rows) {
        ++byName[asRead(r.name)];
        ++byNameAndTown[{asRead(r.name), asRead(r.town)}];
    }
    std::vector<QString> beside;
    beside.reserve(rows.size());
    for (const Row& r : rows) {
        const QString town = r.town.simplified();
        // Three rows named "Bar" in Lugo, Lugo and Vigo get "Lugo · key", "Lugo · key" and "Vigo".
        if (byName[asRead(r.name)] < 2)
            beside.emplace_back();
        else if (!town.isEmpty() && byNameAndTown[{asRead(r.name), asRead(r.town)}] < 2)
            beside.push_back(town);
        else if (!town.isEmpty())
            beside.push_back(town + QStringLiteral(" · ") + r.key);
        else
            beside.push_back(r.key);
    }
    return beside;
}
