/*
 * Turns one AttributeSpec into owned strings, a parsed data type and a ready-made JSON key, so the
 * spec's text is not needed afterwards.
 */
#include "mobile/meta/AttributeMetaData.h"

#include <nlohmann/json.hpp>

namespace mobile {

// dataType, sqlType and name must not be null; the other texts may be. jsonMember_ calls
// shortName(), so name_ and shortName_ must stay declared before it: name ID with an empty short
// name gives "ID": with the quotes.
AttributeMetaData::AttributeMetaData(const AttributeSpec& s, int index)
    : id_(s.id),
      type_(DataType::parse(s.dataType)),
      sqlType_(s.sqlType),
      name_(s.name),
      shortName_(s.shortName ? s.shortName : ""),
      jsonMember_(nlohmann::json(shortName()).dump() + ':'),
      // a relationship attribute never has a column, whatever the model wrote
      column_(s.association || !s.column || std::string_view(s.column) == "none" ? "" : s.column),
      sqlDefault_(s.sqlDefault ? s.sqlDefault : ""),
      maxLength_(s.maxLength),
      precision_(s.precision),
      scale_(s.scale),
      defaultValue_(s.defaultValue ? s.defaultValue : "null"),
      absentDefault_(s.absentDefault),
      defaultKey_(s.defaultKey ? s.defaultKey : ""),
      key_(s.key),
      static_(s.isStatic),
      nullable_(s.nullable),
      lazyLoad_(s.lazyLoad),
      association_(s.association),
      cascadeParent_(s.cascadeParent),
      generationScheme_(s.generationScheme),
      syncParameter_(s.syncParameter),
      personalizationKind_(s.personalizationKind),
      encrypted_(s.encrypted),
      index_(index) {}

}  // namespace mobile
