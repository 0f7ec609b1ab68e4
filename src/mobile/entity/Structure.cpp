#include "mobile/entity/Structure.h"

#include "mobile/core/PersistenceError.h"

namespace mobile {

Structure::Structure(const ClassMetaData& meta, ValuePlace place, const std::vector<int>* onlyInitial)
    : values_(meta.initialValues(), place, onlyInitial), meta_(&meta) {}

const AttributeMetaData& Structure::family(std::int32_t id, TypeBase base, bool nullable, const char* request) const {
    const AttributeMetaData* a = meta_->attributeById(id);
    if (!a || a->association() || a->dataType().base() != base || a->dataType().nullable() != nullable)
        throw UnrecognizedRequestError(meta_->className(), std::string(request) + " " + std::to_string(id));
    return *a;
}

void Structure::setValueAt(int index, Value v) {
    auto& slot = values_[static_cast<std::size_t>(index)];
    if (slot == v) return;
    slot = std::move(v);
    markChanged(meta_->attribute(index));
}

std::string Structure::getAttributeString(std::int32_t id) const {
    return std::string(valueAt(family(id, TypeBase::String, false, "getAttributeString").index()).string());
}
void Structure::setAttributeString(std::int32_t id, const std::string& v) {
    setAttributeAt(family(id, TypeBase::String, false, "setAttributeString").index(), v);
}
std::optional<std::string> Structure::getAttributeNullableString(std::int32_t id) const {
    return valueAt(family(id, TypeBase::String, true, "getAttributeNullableString").index()).optString();
}
void Structure::setAttributeNullableString(std::int32_t id, const std::optional<std::string>& v) {
    setAttributeAt(family(id, TypeBase::String, true, "setAttributeNullableString").index(), v);
}
std::int64_t Structure::getAttributeLong(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Long, false, "getAttributeLong").index()).asLong();
}
void Structure::setAttributeLong(std::int32_t id, std::int64_t v) {
    setAttributeAt(family(id, TypeBase::Long, false, "setAttributeLong").index(), v);
}
std::optional<std::int64_t> Structure::getAttributeNullableLong(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Long, true, "getAttributeNullableLong").index()).optLong();
}
void Structure::setAttributeNullableLong(std::int32_t id, std::optional<std::int64_t> v) {
    setAttributeAt(family(id, TypeBase::Long, true, "setAttributeNullableLong").index(), v);
}
std::int32_t Structure::getAttributeInt(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Int, false, "getAttributeInt").index()).asInt();
}
void Structure::setAttributeInt(std::int32_t id, std::int32_t v) {
    setAttributeAt(family(id, TypeBase::Int, false, "setAttributeInt").index(), v);
}
std::optional<std::int32_t> Structure::getAttributeNullableInt(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Int, true, "getAttributeNullableInt").index()).optInt();
}
void Structure::setAttributeNullableInt(std::int32_t id, std::optional<std::int32_t> v) {
    setAttributeAt(family(id, TypeBase::Int, true, "setAttributeNullableInt").index(), v);
}
bool Structure::getAttributeBoolean(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Boolean, false, "getAttributeBoolean").index()).asBool();
}
void Structure::setAttributeBoolean(std::int32_t id, bool v) {
    setAttributeAt(family(id, TypeBase::Boolean, false, "setAttributeBoolean").index(), v);
}
char16_t Structure::getAttributeChar(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Char, false, "getAttributeChar").index()).asChar();
}
void Structure::setAttributeChar(std::int32_t id, char16_t v) {
    setAttributeAt(family(id, TypeBase::Char, false, "setAttributeChar").index(), v);
}
Decimal Structure::getAttributeDecimal(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Decimal, false, "getAttributeDecimal").index()).asDecimal();
}
void Structure::setAttributeDecimal(std::int32_t id, const Decimal& v) {
    setAttributeAt(family(id, TypeBase::Decimal, false, "setAttributeDecimal").index(), v);
}
std::optional<Decimal> Structure::getAttributeNullableDecimal(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Decimal, true, "getAttributeNullableDecimal").index()).optDecimal();
}
void Structure::setAttributeNullableDecimal(std::int32_t id, const std::optional<Decimal>& v) {
    setAttributeAt(family(id, TypeBase::Decimal, true, "setAttributeNullableDecimal").index(), v);
}
Date Structure::getAttributeDate(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Date, false, "getAttributeDate").index()).optDate().value_or(Date());
}
void Structure::setAttributeDate(std::int32_t id, const Date& v) {
    setAttributeAt(family(id, TypeBase::Date, false, "setAttributeDate").index(), v);
}
std::optional<Date> Structure::getAttributeNullableDate(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Date, true, "getAttributeNullableDate").index()).optDate();
}
void Structure::setAttributeNullableDate(std::int32_t id, const std::optional<Date>& v) {
    setAttributeAt(family(id, TypeBase::Date, true, "setAttributeNullableDate").index(), v);
}
std::optional<Time> Structure::getAttributeNullableTime(std::int32_t id) const {
    return valueAt(family(id, TypeBase::Time, true, "getAttributeNullableTime").index()).optTime();
}
void Structure::setAttributeNullableTime(std::int32_t id, const std::optional<Time>& v) {
    setAttributeAt(family(id, TypeBase::Time, true, "setAttributeNullableTime").index(), v);
}
std::optional<DateTime> Structure::getAttributeNullableDateTime(std::int32_t id) const {
    return valueAt(family(id, TypeBase::DateTime, true, "getAttributeNullableDateTime").index()).optDateTime();
}
void Structure::setAttributeNullableDateTime(std::int32_t id, const std::optional<DateTime>& v) {
    setAttributeAt(family(id, TypeBase::DateTime, true, "setAttributeNullableDateTime").index(), v);
}

Json Structure::getAttributeJson(std::int32_t id) const {
    const AttributeMetaData* a = meta_->attributeById(id);
    if (!a || a->association()) throw UnrecognizedRequestError(meta_->className(), "getAttributeJson " + std::to_string(id));
    return valueToJson(valueAt(a->index()), a->dataType());
}

void Structure::setAttributeJson(std::int32_t id, const Json& v) {
    const AttributeMetaData* a = meta_->attributeById(id);
    if (!a || a->association()) throw UnrecognizedRequestError(meta_->className(), "setAttributeJson " + std::to_string(id));
    setAttributeAt(a->index(), jsonToValue(v, a->dataType()));
}

// The refusal's text is made only when it is raised: these accessors run for every value a record is given.
const AttributeMetaData& Structure::plain(std::int32_t id, const char* request) const {
    const AttributeMetaData* a = meta_->attributeById(id);
    if (!a || a->association())
        throw UnrecognizedRequestError(meta_->className(), std::string(request) + " " + std::to_string(id));
    return *a;
}

const AttributeMetaData& Structure::plain(std::string_view name, const char* request) const {
    const AttributeMetaData* a = meta_->attribute(name);
    if (!a || a->association())
        throw UnrecognizedRequestError(meta_->className(), std::string(request) + " " + std::string(name));
    return *a;
}

Value Structure::getAttributeValue(std::int32_t id) const { return valueAt(plain(id, "getAttributeValue").index()); }

Value Structure::getAttributeValue(std::string_view name) const { return valueAt(plain(name, "getAttributeValue").index()); }

void Structure::setAttributeValue(std::int32_t id, const Value& v) {
    const AttributeMetaData& a = plain(id, "setAttributeValue");
    setAttributeAt(a.index(), v.convertedTo(a.dataType()));
}

void Structure::setAttributeValue(std::string_view name, const Value& v) {
    const AttributeMetaData& a = plain(name, "setAttributeValue");
    setAttributeAt(a.index(), v.convertedTo(a.dataType()));
}

Json Structure::jsonArrayAt(int i) const {
    const Value& v = valueAt(i);
    if (v.isNull()) return nullptr;
    return Json::parse(v.string());
}

void Structure::setJsonArrayAt(int i, const Json& array) { setValueAt(i, array.is_null() ? Value() : Value(array.dump())); }

std::string Structure::textOf(const AttributeMetaData& a) const { return valueAt(a.index()).toText(); }

std::string Structure::toString() const {
    std::string out = "\t" + meta_->name() + " = \n";
    for (const auto& a : meta_->attributes()) {
        if (a.association()) continue;
        out += "\t    " + a.name() + " = " + textOf(a) + ",\n";
    }
    out += "\t    isNew = " + std::to_string(isNew_ ? 1 : 0) + ",\n";
    out += "        isDirty = " + std::to_string(isDirty_ ? 1 : 0) + ",\n";
    out += "        isDeleted = " + std::to_string(isDeleted_ ? 1 : 0) + ",\n";
    out += "\t\n";
    return out;
}

Json Structure::jsonArrayOf(const std::vector<const Structure*>& objects) {
    Json out = Json::array();
    for (const Structure* o : objects) out.push_back(o ? o->toJson() : Json(nullptr));
    return out;
}

std::optional<std::vector<std::shared_ptr<Structure>>> Structure::objectsOfJsonArray(const Json& array, Factory make) {
    if (!array.is_array()) return std::nullopt;
    std::vector<std::shared_ptr<Structure>> out;
    out.reserve(array.size());
    for (const auto& element : array) {
        auto o = make();
        o->readJson(element);
        out.push_back(std::move(o));
    }
    return out;
}

Json Structure::toJson() const {
    Json out = Json::object();
    auto& fields = out.get_ref<Json::object_t&>();
    fields.reserve(meta_->attributes().size() + 2);
    // Short names are unique within a class: appended without looking for an earlier one.
    for (const auto& a : meta_->attributes()) {
        if (a.association()) continue;
        fields.emplace_back(a.shortName(), getAttributeJson(a.id()));
    }
    return out;
}

void Structure::readJson(const Json& object) {
    if (!object.is_object()) throw PersistenceError(errc::kBadValue, "not a JSON object", {meta_->className()});
    for (const auto& a : meta_->attributes()) {
        if (a.association()) continue;
        auto it = object.find(a.shortName());
        if (it == object.end()) continue;
        setAttributeJson(a.id(), *it);
    }
}

Json valueToJson(const Value& v, const DataType& type) {
    if (v.isNull()) return nullptr;
    switch (type.base()) {
        case TypeBase::Long:
            return v.asLong();
        case TypeBase::Int:
            return v.asInt();
        case TypeBase::Boolean:
            return v.asBool();
        case TypeBase::List:
            return Json::parse(v.string());
        default:
            return v.toText();
    }
}

Value jsonToValue(const Json& j, const DataType& type) {
    if (j.is_null()) return {};
    if (type.base() == TypeBase::List) return Value(j.dump());
    // A JSON number with a fraction has been through binary floating point already: decimals and
    // every other exact value travel as strings.
    if (j.is_number_float())
        throw PersistenceError(errc::kBadValue, "a fractional number travels as a string in JSON", {j.dump(), type.name()});
    Value raw;
    if (j.is_string())
        raw = Value(j.get<std::string>());
    else if (j.is_boolean())
        raw = Value(j.get<bool>());
    else if (j.is_number_integer())
        raw = Value(j.get<std::int64_t>());
    else
        raw = Value(j.dump());
    return raw.convertedTo(type);
}

}  // namespace mobile
