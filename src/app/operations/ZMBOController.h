#pragma once
// Class operations over the business objects' pending changes. Here: the comparison of an object with its
// downloaded state, attribute by attribute, read from the class metadata (the submission of a package's
// pending changes joins it later, driven by PendingSubmissionOrder).
#include "mobile/entity/Structure.h"
#include "mobile/meta/ClassMetaData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZMBOController {
public:
    // Attribute name -> data-type name ("string?", "decimal", "date").
    using PropertyTable = std::map<std::string, std::string>;

    ZMBOController() = delete;

    // True when the second object holds the same value as the first in every business attribute of the first
    // object's class. An attribute present on one side and absent on the other is a difference (a change that
    // clears a field is a real change). False without a first object, and for a class whose large texts are
    // not loaded with its rows (they cannot be compared, so the objects are never taken for equal).
    static bool compareTwoMBOs(const mobile::Structure* first, const mobile::Structure* second);
    static bool compareTwoMBOs(const std::shared_ptr<mobile::Structure>& first,
                               const std::shared_ptr<mobile::Structure>& second) {
        return compareTwoMBOs(first.get(), second.get());
    }

    // The business attributes of a class with their type names; none without a class.
    static std::optional<PropertyTable> classPropsFor(const mobile::ClassMetaData* meta);
    static std::string getPropertyType(const mobile::AttributeMetaData& attribute);

    // Positions of the business attributes: the back end's fields. Left out: the pending-state and operation
    // bookkeeping, relationships with their foreign keys and validity flags, and generated surrogate keys
    // (the pending version and the downloaded row share them).
    static std::vector<int> comparedAttributes(const mobile::ClassMetaData& meta);
};
