#pragma once
// The rows of a finder that selects computed values, by position, with the columns the model
// declares. A declared column beyond the statement's select list reads as null.
#include "mobile/meta/DataType.h"
#include "mobile/values/Value.h"

#include <string>
#include <vector>

namespace mobile {

class ResultSet {
public:
    ResultSet(std::vector<std::string> names, std::vector<DataType> types) : names_(std::move(names)), types_(std::move(types)) {}

    const std::vector<std::string>& columnNames() const { return names_; }
    const std::vector<DataType>& columnTypes() const { return types_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const std::vector<Value>& row(std::size_t i) const { return rows_.at(i); }
    const Value& value(std::size_t row, std::size_t column) const { return rows_.at(row).at(column); }
    // By column name; raises std::out_of_range for a name the finder does not declare.
    const Value& value(std::size_t row, const std::string& column) const;

    void addRow(std::vector<Value> row) { rows_.push_back(std::move(row)); }

private:
    std::vector<std::string> names_;
    std::vector<DataType> types_;
    std::vector<std::vector<Value>> rows_;
};

}  // namespace mobile
