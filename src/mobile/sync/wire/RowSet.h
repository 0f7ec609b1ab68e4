#pragma once
// The rows of a frame without a document: per row its form (the member names, in the order they came, shared by
// every row that names the same members) and one compact value per member, texts held in one buffer. A member
// named twice in a row counts once, with its last value, as in a document.
#include "mobile/sync/wire/WireValue.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mobile::wire {

class RowSet {
public:
    using Form = std::uint32_t;
    using Names = std::vector<std::string>;

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // The memory the rows' values take, about.
    std::size_t bytes() const { return text_.size() + members_.size() * sizeof(Member) + rows_.size() * sizeof(Row); }
    Form form(std::size_t row) const { return rows_[row].form; }
    const Names& names(Form form) const { return forms_[form]; }
    const Names& namesOf(std::size_t row) const { return forms_[rows_[row].form]; }
    // The value of the row's `member`-th name.
    WireScalar value(std::size_t row, std::size_t member) const {
        const Member& m = members_[rows_[row].first + member];
        WireScalar s;
        s.kind = m.kind;
        s.integer = m.integer;
        s.boolean = m.integer != 0;
        if (m.kind == WireScalar::Kind::String) s.text = std::string_view(text_.data() + m.offset, m.length);
        return s;
    }

    // Building, one row at a time: a row's names are compared with the last row's form, so rows of one form are
    // told apart from others by comparing names, not by looking their form up.
    void beginRow();
    void addNull(std::string_view name) { add(name, {WireScalar::Kind::Null}); }
    void addBoolean(std::string_view name, bool v) { add(name, {WireScalar::Kind::Boolean, 0, 0, v ? 1 : 0}); }
    void addInteger(std::string_view name, std::int64_t v) { add(name, {WireScalar::Kind::Integer, 0, 0, v}); }
    // A text, a number that is not a signed 64-bit integer or a nested value, kept as it came: a text decoded,
    // the others in their JSON form.
    void addText(std::string_view name, WireScalar::Kind kind, std::string_view text);
    void endRow();

    // The rows as documents (for handlers that read them so) and back.
    std::vector<nlohmann::json> toJson() const;
    static RowSet fromJson(const std::vector<nlohmann::json>& rows);

private:
    struct Member {
        WireScalar::Kind kind = WireScalar::Kind::Null;
        std::uint32_t offset = 0;  // of a text in text_
        std::uint32_t length = 0;
        std::int64_t integer = 0;  // an Integer, or a Boolean as 0 or 1
    };
    struct Row {
        Form form;
        std::uint32_t first;  // its first member in members_
    };
    static constexpr Form kNoForm = ~Form{0};

    void add(std::string_view name, const Member& m);
    // The form of the row being built once its names differ from the last row's; members named twice merged.
    Form formOfDifferentRow();

    std::vector<Names> forms_;
    std::map<Names, Form, std::less<>> formIds_;
    std::vector<Row> rows_;
    std::vector<Member> members_;
    std::string text_;

    // The row being built.
    Form last_ = kNoForm;
    std::uint32_t first_ = 0;
    std::size_t matched_ = 0;  // names that match the last row's form, while all so far do
    bool matching_ = false;
    Names names_;  // once they differ
};

}  // namespace mobile::wire
