#pragma once
// Rows held back to be written in the order of an integer key, later rows of a key after earlier ones. Kept as
// one run of bytes (a row's texts and numbers one after another) rather than as values: a batch of this many
// bytes holds four times the rows, and every row written in order saves the table a page read.
#include "mobile/values/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mobile {

class KeyOrderedRows {
public:
    // One value of a held row as it is kept: a text where it is held, a number read out, any other value the one held.
    // Good while `drain` is at its row: a held row is written from it without its texts copied again.
    struct Field {
        enum class Kind : unsigned char { Null, Integer, Text, Other };
        Kind kind = Kind::Null;
        std::int64_t integer = 0;  // a flag as 0 or 1
        std::string_view text;
        const Value* other = nullptr;
    };
    using Row = std::vector<Field>;

    // `key`: the position of the key in each row; a row held must have an integer there.
    explicit KeyOrderedRows(int key) : key_(key) {}

    // Room for `bytes` of rows at once: grown by doubling, the run would hold its old and new copies together.
    void reserve(std::size_t bytes) { data_.reserve(bytes); }
    // Whether `row` goes in without the run passing the room reserved (an empty run takes any row).
    bool fits(const std::vector<Value>& row) const { return rows_.empty() || data_.size() + bytesOf(row) <= data_.capacity(); }
    std::size_t capacity() const { return data_.capacity(); }

    int key() const { return key_; }
    void add(const std::vector<Value>& row);
    std::size_t size() const { return rows_.size(); }
    std::size_t bytes() const { return data_.size() + others_.size() * sizeof(Value); }
    bool empty() const { return rows_.empty(); }

    // Calls `write` with each row held (a Row, one field per value), by key and then as they came, and holds none
    // afterwards (whatever `write` throws).
    template <class Write>
    void drain(Write&& write) {
        sort();
        Clear clear{*this};
        for (const Held& held : rows_) {
            read(held.at);
            write(static_cast<const Row&>(row_));
        }
    }

private:
    struct Held {
        std::int64_t key;
        std::size_t at;  // where its values start; rows come in this order
    };
    struct Clear {
        KeyOrderedRows& rows;
        ~Clear() { rows.clear(); }
    };
    static std::size_t bytesOf(const std::vector<Value>& row);
    void sort();
    void read(std::size_t at);
    void clear();

    int key_;
    std::size_t width_ = 0;  // values a row has
    std::string data_;
    std::vector<Value> others_;  // values neither null, a number nor a text, as they are
    std::vector<Held> rows_;
    Row row_;  // the row being written, reused from row to row
};

}  // namespace mobile
