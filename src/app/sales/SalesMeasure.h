#pragma once
// The measure rule of the sales row records: a warehouse figure becomes its plain decimal text ("-12.5",
// point separator, no grouping, no exponent) whatever the device locale; absent stays absent, a figure that
// is not a number becomes "".
#include <QString>

#include <optional>
#include <string_view>

namespace mobile {
class Value;
}

using InfoText = std::optional<QString>;

class SalesMeasure {
public:
    SalesMeasure() = delete;

    static InfoText text(const mobile::Value& measure);
    // An identifying text copied as it is (absent stays absent, "" stays "").
    static InfoText copy(const mobile::Value& text);

    // The same on a row's attribute, by name.
    template <class Row>
    static InfoText measure(const Row& row, std::string_view attribute) {
        return text(row.getAttributeValue(attribute));
    }
    template <class Row>
    static InfoText copied(const Row& row, std::string_view attribute) {
        return copy(row.getAttributeValue(attribute));
    }

    // One line of a record's log text: "label = value," (an absent value prints "(null)").
    static QString describe(const QString& label, const InfoText& value);
    static const QString& indent();
};
