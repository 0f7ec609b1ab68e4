#pragma once
// The 23 values that describe one attribute, in the order the metadata declares them. Generated
// code writes tables of these; the runtime builds AttributeMetaData from them.
#include <cstdint>

namespace mobile {

struct AttributeSpec {
    std::int32_t id;
    const char* dataType;  // "string?", "decimal", "PDV", "ORIGINS*"
    const char* sqlType;
    const char* name;
    const char* shortName;   // "" means the name
    const char* column;      // "none": not stored; "" for structures
    const char* sqlDefault;  // e.g. "default 'N'"
    std::int32_t maxLength;  // -1 for none
    std::int32_t precision;
    std::int32_t scale;
    const char* defaultValue;  // "null" where the model gives none
    bool absentDefault;
    const char* defaultKey;  // personalization key supplying the default
    bool key;
    bool isStatic;
    bool nullable;
    bool lazyLoad;
    bool association;  // child lists and parent references
    bool cascadeParent;
    std::int32_t generationScheme;  // 0 none, 1 server key, 2 local key, 3 GUID
    bool syncParameter;
    std::int32_t personalizationKind;  // 3: no personalization key
    bool encrypted;
};

}  // namespace mobile
