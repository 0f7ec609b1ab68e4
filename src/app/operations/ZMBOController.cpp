/*
 * Compares two business objects attribute by attribute, guided by the metadata of the first
 * object's class. comparedAttributes decides which positions count, and both the comparison and
 * the name-to-type table of classPropsFor take their positions from it, so the two stay in step.
 * Nothing is cached or changed here: the set of skipped positions is rebuilt from the metadata on
 * every call.
 */
#include "app/operations/ZMBOController.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/meta/EntityMetaData.h"

#include <set>

namespace {
namespace FILE_LOCAL {

// Positions of the attributes that describe the state of a change or a link to another object.
// They can differ between a pending object and its downloaded state although no business field
// does, so leaving one in would make an untouched object look changed.
std::set<int> bookkeeping(const mobile::EntityMetaData& meta) {
    const auto& s = meta.system();
    std::set<int> out{s.pending,       s.pendingChange, s.replayPending,    s.replayFailure,      s.replayCounter,
                      s.disableSubmit, s.cvpOperation,  s.cvpOperationLobs, s.cvpOperationLength, s.cvpOperationLobsLength};
    for (const auto& rel : meta.relationships()) out.insert({rel.attribute, rel.foreignKey, rel.valid});
    // -1 is not an attribute position, so it is taken out and the set holds only positions that
    // can match an index.
    out.erase(-1);
    return out;
}

// The value of an attribute by name; absent when the class has no such attribute.
mobile::Value valueByName(const mobile::Structure& object, const std::string& name) {
    if (!object.getClassMetaData().attribute(name)) return {};
    return object.getAttributeValue(name);
}

bool hasLargeTexts(const mobile::ClassMetaData& meta, const std::set<int>& skipped) {
    for (const auto& a : meta.attributes())
        if (a.dataType().base() == mobile::TypeBase::BigString && !skipped.count(a.index())) return true;
    return false;
}

}  // namespace FILE_LOCAL
}  // namespace

std::vector<int> ZMBOController::comparedAttributes(const mobile::ClassMetaData& meta) {
    std::set<int> skipped;
    // Only entity metadata has these system attributes; for another structure the set stays empty
    // and the tests below decide alone.
    if (const auto* entity = dynamic_cast<const mobile::EntityMetaData*>(&meta)) skipped = FILE_LOCAL::bookkeeping(*entity);
    std::vector<int> out;
    for (const auto& a : meta.attributes()) {
        if (skipped.count(a.index()) || a.association() || !a.dataType().isScalar()) continue;
        if (a.dataType().base() == mobile::TypeBase::BigString) continue;
        // A key with generation scheme 0 stays in the comparison; only generated keys are dropped.
        if (a.isKey() && a.generationScheme() != 0) continue;
        out.push_back(a.index());
    }
    return out;
}

std::optional<ZMBOController::PropertyTable> ZMBOController::classPropsFor(const mobile::ClassMetaData* meta) {
    if (!meta) return std::nullopt;
    PropertyTable table;
    for (int i : comparedAttributes(*meta)) {
        const auto& a = meta->attribute(i);
        table.emplace(a.name(), getPropertyType(a));
    }
    return table;
}

std::string ZMBOController::getPropertyType(const mobile::AttributeMetaData& attribute) { return attribute.dataType().name(); }

bool ZMBOController::compareTwoMBOs(const mobile::Structure* first, const mobile::Structure* second) {
    if (!first) return false;
    if (!second) return false;
    const auto& meta = first->getClassMetaData();
    std::set<int> skipped;
    if (const auto* entity = dynamic_cast<const mobile::EntityMetaData*>(&meta)) skipped = FILE_LOCAL::bookkeeping(*entity);
    // comparedAttributes leaves large texts out, so without this test two objects differing only
    // in such a text would pass as equal. One large text outside the bookkeeping is enough to
    // answer false, even for identical objects.
    if (FILE_LOCAL::hasLargeTexts(meta, skipped)) return false;
    // A position is meaningful only within its own class. With another class the second object is
    // read by attribute name, and a name it lacks yields an empty value.
    const bool sameClass = &second->getClassMetaData() == &meta;
    for (int i : comparedAttributes(meta)) {
        const auto& a = meta.attribute(i);
        const mobile::Value mine = first->valueAt(i);
        const mobile::Value theirs = sameClass ? second->valueAt(i) : FILE_LOCAL::valueByName(*second, a.name());
        if (!(mine == theirs)) return false;
    }
    return true;
}
