/*
 * Converts a map of settings values to JSON and back, keeping types that JSON lacks. normalized()
 * comes first: it reduces a value to the few types that toJson() can write, or refuses it.
 * encode() then walks the values recursively, tagging instants and bytes with a one-key object,
 * and decode() recognises those tags and undoes them. Both directions treat the outermost map as
 * plain keys without a tag. toJson() and fromJson() mirror each other and must change together.
 */
#include "foundation/DefaultsCodec.h"

#include "foundation/Dates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace foundation {

namespace {
namespace FILE_LOCAL {

const QString kDate = QStringLiteral("$date");
const QString kData = QStringLiteral("$data");
const QString kDict = QStringLiteral("$dict");

QJsonValue toJson(const QVariant& value);

QJsonObject mapToJson(const QVariantMap& map) {
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it) object.insert(it.key(), toJson(it.value()));
    return object;
}

QJsonValue toJson(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            // Written in UTC, so the file does not depend on the zone in force: 10:00 on 1
            // February in Madrid becomes "2026-02-01T09:00:00.000Z".
            return QJsonObject{{kDate, value.toDateTime().toUTC().toString(Qt::ISODateWithMs)}};
        case QMetaType::QByteArray:
            return QJsonObject{{kData, QString::fromLatin1(value.toByteArray().toBase64())}};
        case QMetaType::QVariantList: {
            QJsonArray array;
            for (const QVariant& v : value.toList()) array.append(toJson(v));
            return array;
        }
        case QMetaType::QVariantMap: {
            const QVariantMap map = value.toMap();
            QJsonObject object = mapToJson(map);
            // One key with '$' is enough to wrap the whole map: {"$date": "x"} is written as
            // {"$dict": {"$date": "x"}} and read back as a map, not as a date.
            const bool ambiguous =
                std::any_of(map.keyBegin(), map.keyEnd(), [](const QString& k) { return k.startsWith(QLatin1Char('$')); });
            return ambiguous ? QJsonValue(QJsonObject{{kDict, object}}) : QJsonValue(object);
        }
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::QString:
            return value.toString();
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        default:
            // Integers of every width end here. So would a type that normalized() converts or
            // refuses: a string list would be written as 0, which is why values must pass through
            // it before encode().
            return value.toLongLong();
    }
}

QVariant fromJson(const QJsonValue& value);

QVariantMap mapFromJson(const QJsonObject& object) {
    QVariantMap map;
    for (auto it = object.begin(); it != object.end(); ++it) map.insert(it.key(), fromJson(it.value()));
    return map;
}

QVariant fromJson(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return value.toBool();
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Double: {
            // Whole numbers come back as integers, as they were stored.
            const double d = value.toDouble();
            // 3.0 comes back as the integer 3 and 2.5 stays a double. From 2^53 on a double can no
            // longer tell every integer from its neighbour, so larger numbers are left as they
            // are.
            if (std::trunc(d) == d && std::fabs(d) < 9007199254740992.0) return static_cast<qlonglong>(d);
            return d;
        }
        case QJsonValue::Array: {
            QVariantList list;
            for (const QJsonValue& v : value.toArray()) list.append(fromJson(v));
            return list;
        }
        case QJsonValue::Object: {
            const QJsonObject object = value.toObject();
            // A tag is the only key of its object. A stored map that looks like one was wrapped by
            // toJson(), and mapFromJson() takes the keys inside the wrapping literally.
            if (object.size() == 1) {
                if (object.contains(kDate))
                    return QDateTime::fromString(object.value(kDate).toString(), Qt::ISODateWithMs).toTimeZone(defaultTimeZone());
                if (object.contains(kData)) return QByteArray::fromBase64(object.value(kData).toString().toLatin1());
                if (object.contains(kDict)) return mapFromJson(object.value(kDict).toObject());
            }
            return mapFromJson(object);
        }
        default:
            return {};
    }
}

}  // namespace FILE_LOCAL
}  // namespace

QByteArray DefaultsCodec::encode(const QVariantMap& values) {
    return QJsonDocument(FILE_LOCAL::mapToJson(values)).toJson(QJsonDocument::Indented);
}

std::optional<QVariantMap> DefaultsCodec::decode(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // "{}" gives an empty map, whereas an array or zero bytes give no result, so a caller can tell
    // "no settings" from "not readable".
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return FILE_LOCAL::mapFromJson(document.object());
}

QVariant DefaultsCodec::normalized(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QString:
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::QByteArray:
            return value;
        case QMetaType::Double:
        case QMetaType::Float:
            // JSON has no form for NaN or infinity.
            return std::isfinite(value.toDouble()) ? value : QVariant();
        case QMetaType::QDateTime:
            return value.toDateTime().isValid() ? QVariant(value.toDateTime().toTimeZone(defaultTimeZone())) : QVariant();
        // A calendar day is not an instant: kept as its text, so no time zone can move it to another day.
        case QMetaType::QDate:
            return value.toDate().isValid() ? QVariant(dayText(value.toDate())) : QVariant();
        case QMetaType::QStringList: {
            QVariantList list;
            for (const QString& s : value.toStringList()) list.append(s);
            return list;
        }
        case QMetaType::QVariantList: {
            QVariantList list;
            for (const QVariant& v : value.toList()) {
                QVariant n = normalized(v);
                // One value that cannot be stored refuses the whole list, at any depth: [1, NaN]
                // gives an invalid result, not [1].
                if (!n.isValid()) return {};
                list.append(n);
            }
            return list;
        }
        case QMetaType::QVariantMap: {
            const QVariantMap map = value.toMap();
            QVariantMap out;
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                QVariant n = normalized(it.value());
                if (!n.isValid()) return {};
                out.insert(it.key(), n);
            }
            return out;
        }
        default:
            return {};
    }
}

}  // namespace foundation
