/*
 * Packs rows into one run of tagged bytes and hands them back in key order. `add` appends a row's
 * values to `data_` and notes its key and starting offset in `rows_`; draining sorts those small
 * records, then `read` decodes one row at a time into the reused `row_`. Values the run can't hold
 * go to `others_`, with their index in the run. `add`, `bytesOf` and `read` must agree on the
 * layout, tag by tag.
 */
#include "mobile/entity/KeyOrderedRows.h"

#include <algorithm>
#include <cstring>

namespace mobile {

namespace {

enum Tag : char { kNull, kFalse, kTrue, kInt, kLong, kText, kOther };

// Copied as bytes, since the one-byte tags leave numbers unaligned in the run; `take` reads them
// back the same way.
template <class T>
void put(std::string& out, T v) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <class T>
T take(const std::string& in, std::size_t& at) {
    T v;
    std::memcpy(&v, in.data() + at, sizeof(T));
    at += sizeof(T);
    return v;
}

}  // namespace

void KeyOrderedRows::add(const std::vector<Value>& row) {
    // The run stores no row lengths, so `read` relies on later rows having as many values as the
    // first.
    if (rows_.empty()) width_ = row.size();
    rows_.push_back({row.at(static_cast<std::size_t>(key_)).integer(), data_.size()});
    for (const Value& v : row) {
        switch (v.kind()) {
            case ValueKind::Null:
                data_ += kNull;
                break;
            case ValueKind::Bool:
                data_ += v.integer() ? kTrue : kFalse;
                break;
            case ValueKind::Int:
                data_ += kInt;
                put(data_, static_cast<std::int32_t>(v.integer()));
                break;
            case ValueKind::Long:
                data_ += kLong;
                put(data_, v.integer());
                break;
            case ValueKind::String: {
                const std::string_view text = v.string();
                data_ += kText;
                put(data_, static_cast<std::uint32_t>(text.size()));
                data_ += text;
                break;
            }
            default:
                data_ += kOther;
                put(data_, static_cast<std::uint32_t>(others_.size()));
                others_.push_back(v);
                break;
        }
    }
}

// What `add` will append for the row: a text of five bytes takes 1 + 4 + 5 = 10.
std::size_t KeyOrderedRows::bytesOf(const std::vector<Value>& row) {
    std::size_t bytes = 0;
    for (const Value& v : row) {
        switch (v.kind()) {
            case ValueKind::Null:
            case ValueKind::Bool:
                bytes += 1;
                break;
            case ValueKind::Int:
                bytes += 1 + sizeof(std::int32_t);
                break;
            case ValueKind::Long:
                bytes += 1 + sizeof(std::int64_t);
                break;
            case ValueKind::String:
                bytes += 1 + sizeof(std::uint32_t) + v.string().size();
                break;
            default:
                bytes += 1 + sizeof(std::uint32_t);
                break;
        }
    }
    return bytes;
}

void KeyOrderedRows::sort() {
    // std::sort isn't stable, so equal keys fall back on the offset, which grows with each row:
    // keys 7, 3, 7 at 0, 5, 10 come out as 5, 0, 10.
    std::sort(rows_.begin(), rows_.end(),
              [](const Held& a, const Held& b) { return a.key != b.key ? a.key < b.key : a.at < b.at; });
}

void KeyOrderedRows::read(std::size_t at) {
    row_.resize(width_);
    // Just the member that fits the kind is set; the others may still hold an earlier row's value.
    for (Field& f : row_) {
        switch (data_[at++]) {
            case kNull:
                f.kind = Field::Kind::Null;
                break;
            case kFalse:
            case kTrue:
                f.kind = Field::Kind::Integer;
                f.integer = data_[at - 1] == kTrue ? 1 : 0;
                break;
            case kInt:
                f.kind = Field::Kind::Integer;
                f.integer = take<std::int32_t>(data_, at);
                break;
            case kLong:
                f.kind = Field::Kind::Integer;
                f.integer = take<std::int64_t>(data_, at);
                break;
            case kText: {
                const auto size = take<std::uint32_t>(data_, at);
                f.kind = Field::Kind::Text;
                // A view into `data_`, good until the run changes.
                f.text = std::string_view(data_).substr(at, size);
                at += size;
                break;
            }
            default:
                f.kind = Field::Kind::Other;
                f.other = &others_[take<std::uint32_t>(data_, at)];
                break;
        }
    }
}

// `width_` stays, as the next first row sets it again.
void KeyOrderedRows::clear() {
    data_.clear();
    others_.clear();
    rows_.clear();
}

}  // namespace mobile
