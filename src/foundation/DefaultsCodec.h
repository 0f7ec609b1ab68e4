#pragma once
#include <QByteArray>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace foundation {

// The file form of user defaults: a JSON object of values. Texts, numbers, booleans, lists and maps are plain
// JSON; dates are {"$date": ISO text}, bytes {"$data": base64}; a map with a key starting with '$' is wrapped
// in {"$dict": ...} so it cannot be taken for either.
class DefaultsCodec {
public:
    static QByteArray encode(const QVariantMap& values);
    // Empty when the bytes are not such a file.
    static std::optional<QVariantMap> decode(const QByteArray& bytes);

    // The storable form of a value: numbers, texts, booleans, instants, bytes, and lists and maps of those; a
    // string list becomes a list and a calendar day (QDate) its text "yyyy-MM-dd". Invalid when the value (or one inside it)
    // cannot be stored.
    static QVariant normalized(const QVariant& value);
};

}  // namespace foundation
