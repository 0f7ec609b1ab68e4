#pragma once
// The base of every generated class: an ordered vector of attribute values described by the class
// metadata, the new/dirty/deleted states, generic access by attribute id, the text form and the
// JSON form. Structures (key, parameter and subscription structures) use it as it is; entities
// extend it with storage. Objects are always held by shared_ptr (make them with new_() or
// getInstance()).
#include "mobile/entity/AttributeValues.h"
#include "mobile/meta/ClassMetaData.h"
#include "mobile/values/Lists.h"
#include "mobile/values/Value.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mobile {

using Json = nlohmann::ordered_json;

class Structure : public std::enable_shared_from_this<Structure> {
public:
    virtual ~Structure() = default;
    Structure(const Structure&) = delete;
    Structure& operator=(const Structure&) = delete;

    const ClassMetaData& getClassMetaData() const { return *meta_; }

    bool isNew() const { return isNew_; }
    bool isDirty() const { return isDirty_; }
    bool isDeleted() const { return isDeleted_; }
    void setIsNew(bool v) { isNew_ = v; }
    void setIsDirty(bool v) { isDirty_ = v; }
    void setIsDeleted(bool v) { isDeleted_ = v; }

    // Generic access by attribute id, one pair per data-type family. An id the class does not have
    // in that family raises UnrecognizedRequestError. Setters follow the typed setters' rules.
    std::string getAttributeString(std::int32_t id) const;
    void setAttributeString(std::int32_t id, const std::string& v);
    std::optional<std::string> getAttributeNullableString(std::int32_t id) const;
    void setAttributeNullableString(std::int32_t id, const std::optional<std::string>& v);
    std::int64_t getAttributeLong(std::int32_t id) const;
    void setAttributeLong(std::int32_t id, std::int64_t v);
    std::optional<std::int64_t> getAttributeNullableLong(std::int32_t id) const;
    void setAttributeNullableLong(std::int32_t id, std::optional<std::int64_t> v);
    std::int32_t getAttributeInt(std::int32_t id) const;
    void setAttributeInt(std::int32_t id, std::int32_t v);
    std::optional<std::int32_t> getAttributeNullableInt(std::int32_t id) const;
    void setAttributeNullableInt(std::int32_t id, std::optional<std::int32_t> v);
    bool getAttributeBoolean(std::int32_t id) const;
    void setAttributeBoolean(std::int32_t id, bool v);
    char16_t getAttributeChar(std::int32_t id) const;
    void setAttributeChar(std::int32_t id, char16_t v);
    Decimal getAttributeDecimal(std::int32_t id) const;
    void setAttributeDecimal(std::int32_t id, const Decimal& v);
    std::optional<Decimal> getAttributeNullableDecimal(std::int32_t id) const;
    void setAttributeNullableDecimal(std::int32_t id, const std::optional<Decimal>& v);
    Date getAttributeDate(std::int32_t id) const;
    void setAttributeDate(std::int32_t id, const Date& v);
    std::optional<Date> getAttributeNullableDate(std::int32_t id) const;
    void setAttributeNullableDate(std::int32_t id, const std::optional<Date>& v);
    std::optional<Time> getAttributeNullableTime(std::int32_t id) const;
    void setAttributeNullableTime(std::int32_t id, const std::optional<Time>& v);
    std::optional<DateTime> getAttributeNullableDateTime(std::int32_t id) const;
    void setAttributeNullableDateTime(std::int32_t id, const std::optional<DateTime>& v);
    // The JSON pair serves every attribute that is not a relationship.
    virtual Json getAttributeJson(std::int32_t id) const;
    virtual void setAttributeJson(std::int32_t id, const Json& v);

    // Any attribute that is not a relationship, by id or by name, as a value; a setter converts the
    // value to the attribute's data type (a decimal's text becomes a decimal) and marks as the typed
    // setter does. UnrecognizedRequestError for a name or id the class does not have.
    Value getAttributeValue(std::int32_t id) const;
    Value getAttributeValue(std::string_view name) const;
    void setAttributeValue(std::int32_t id, const Value& v);
    void setAttributeValue(std::string_view name, const Value& v);

    // "\t<NAME> = \n\t    <attr> = <value>,\n...\t    isNew = 0,\n        isDirty = 0,\n        isDeleted = 0,\n\t\n"
    std::string toString() const;
    std::string description() const { return toString(); }

    // One JSON object: a member per attribute that is not a relationship, keyed by its short name.
    virtual Json toJson() const;
    virtual void readJson(const Json& object);

    // A list's JSON array (null for a null element), and the objects of a JSON array (none when it is not
    // an array), each made by `make` and read from its element. The typed forms below are what generated
    // classes call: the work is compiled once, here, not once per class.
    using Factory = std::shared_ptr<Structure> (*)();
    static Json jsonArrayOf(const std::vector<const Structure*>& objects);
    static std::optional<std::vector<std::shared_ptr<Structure>>> objectsOfJsonArray(const Json& array, Factory make);
    template <class T>
    static Json jsonArrayOf(const ObjectList<T>& list) {
        std::vector<const Structure*> objects(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) objects[i] = list[i].get();
        return jsonArrayOf(objects);
    }
    // Each element made by T::getInstance().
    template <class T>
    static std::optional<ObjectList<T>> listOfJsonArray(const Json& array) {
        auto objects = objectsOfJsonArray(array, []() -> std::shared_ptr<Structure> { return T::getInstance(); });
        if (!objects) return std::nullopt;
        return listCast<T>(std::move(*objects));
    }

    const Value& valueAt(int index) const { return values_[static_cast<std::size_t>(index)]; }

protected:
    // `place`: memory for the values that the object's own allocation brought along (see ObjectArena).
    // With `onlyInitial`, only those attributes take their initial value (see ValuePlace::forRow).
    explicit Structure(const ClassMetaData& meta, ValuePlace place = {}, const std::vector<int>* onlyInitial = nullptr);

    // The typed setters' core: stores the value when it differs and marks the object as the class
    // does (a structure marks nothing; an entity marks itself dirty, or new for a key attribute).
    void setValueAt(int index, Value v);
    // What the generic setters (by id, by name, from JSON) call: setValueAt, unless a class gives an
    // attribute rules of its own (a synchronization parameter, a personalization key).
    virtual void setAttributeAt(int index, Value v) { setValueAt(index, std::move(v)); }
    virtual void markChanged(const AttributeMetaData& attribute) { (void)attribute; }
    // The value printed in the text form.
    virtual std::string textOf(const AttributeMetaData& attribute) const;

    // Typed views for generated accessors.
    std::string stringAt(int i) const { return std::string(valueAt(i).string()); }
    std::optional<std::string> optStringAt(int i) const { return valueAt(i).optString(); }
    std::int64_t longAt(int i) const { return valueAt(i).asLong(); }
    std::optional<std::int64_t> optLongAt(int i) const { return valueAt(i).optLong(); }
    std::int32_t intAt(int i) const { return valueAt(i).asInt(); }
    std::optional<std::int32_t> optIntAt(int i) const { return valueAt(i).optInt(); }
    bool boolAt(int i) const { return valueAt(i).asBool(); }
    char16_t charAt(int i) const { return valueAt(i).asChar(); }
    Decimal decimalAt(int i) const { return valueAt(i).asDecimal(); }
    std::optional<Decimal> optDecimalAt(int i) const { return valueAt(i).optDecimal(); }
    Date dateAt(int i) const { return valueAt(i).optDate().value_or(Date()); }
    std::optional<Date> optDateAt(int i) const { return valueAt(i).optDate(); }
    Time timeAt(int i) const { return valueAt(i).optTime().value_or(Time()); }
    std::optional<Time> optTimeAt(int i) const { return valueAt(i).optTime(); }
    DateTime dateTimeAt(int i) const { return valueAt(i).optDateTime().value_or(DateTime()); }
    std::optional<DateTime> optDateTimeAt(int i) const { return valueAt(i).optDateTime(); }
    // A list of structures is kept as its JSON array text.
    Json jsonArrayAt(int i) const;
    void setJsonArrayAt(int i, const Json& array);

    AttributeValues values_;

private:
    const AttributeMetaData& family(std::int32_t id, TypeBase base, bool nullable, const char* request) const;
    const AttributeMetaData& plain(std::int32_t id, const char* request) const;
    const AttributeMetaData& plain(std::string_view name, const char* request) const;

    const ClassMetaData* meta_;
    bool isNew_ = true;
    bool isDirty_ = false;
    bool isDeleted_ = false;
};

// JSON form of a value of a data type: texts, decimals, dates and characters as strings, whole
// numbers as numbers, booleans as booleans, absent as null.
Json valueToJson(const Value& v, const DataType& type);
Value jsonToValue(const Json& j, const DataType& type);

}  // namespace mobile
