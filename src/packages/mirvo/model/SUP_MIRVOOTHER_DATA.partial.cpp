// A closing date that is not set is stored as absent. Screens of older versions wrote the first day
// of 1970 for "no date"; that day is never a real closing date, so it is taken as absent too.
#include "SUP_MIRVOOTHER_DATA.h"

namespace {
namespace FILE_LOCAL {

bool isClosingDate(const mobile::AttributeMetaData& attribute) {
    static const int ini = SUP_MIRVOOTHER_DATA::metaData().attribute("APERTURE_DATE_INI")->index();
    static const int fin = SUP_MIRVOOTHER_DATA::metaData().attribute("APERTURE_DATE_FIN")->index();
    return attribute.index() == ini || attribute.index() == fin;
}

}  // namespace FILE_LOCAL
}  // namespace

void SUP_MIRVOOTHER_DATA::markChanged(const mobile::AttributeMetaData& attribute) {
    mobile::ChangeableEntity::markChanged(attribute);
    if (!FILE_LOCAL::isClosingDate(attribute)) return;
    auto& v = values_[static_cast<std::size_t>(attribute.index())];
    if (auto d = v.optDate(); d && *d == mobile::Date(1970, 1, 1)) v = mobile::Value();
}
