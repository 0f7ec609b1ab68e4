#pragma once
// How many rows of a class hold a text in an attribute with a text index, case ignored (CaseFold.h), counted from the
// index without reading the rows: what a list needs to lay out a search of a letter or two, whose rows grow with the
// table. The rows a pending change hides are taken off, as every query of the class does.
#include "mobile/db/Database.h"
#include "mobile/meta/EntityMetaData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mobile {

class TextSearchCount {
public:
    // Nothing when the index cannot count the text (an attribute without index, a text empty or longer than three
    // characters): the caller counts the query's rows instead.
    static std::optional<std::int64_t> read(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                            const std::string& attribute, std::string_view text);
};

}  // namespace mobile
