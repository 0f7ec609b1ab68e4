/*
 * Stores rows as runs in one flat member array, with the names kept apart as numbered forms. A row
 * is built by beginRow, one add call per member and endRow, in that order, since the calls share
 * the state of the row in progress. While the names follow the previous row's form only a counter
 * moves; at the first difference they are collected, and endRow finds or creates the form for
 * them. The conversions from and to documents run over the same structures.
 */
#include "mobile/sync/wire/RowSet.h"

#include "mobile/sync/wire/WireError.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace mobile::wire {

// The very first row has no form to compare with, so matching is off and its names are collected
// from the start.
void RowSet::beginRow() {
    first_ = static_cast<std::uint32_t>(members_.size());
    matched_ = 0;
    matching_ = last_ != kNoForm;
    names_.clear();
}

void RowSet::add(std::string_view name, const Member& m) {
    // Keeps the index of a row's first member within the 32 bits of Row::first.
    if (members_.size() >= std::numeric_limits<std::uint32_t>::max()) throw WireError("a synchronization frame is too long");
    members_.push_back(m);
    if (matching_) {
        const Names& form = forms_[last_];
        if (matched_ < form.size() && form[matched_] == name) {
            ++matched_;
            return;
        }
        matching_ = false;
        // The names matched so far were only counted, so they are copied from the form now. After
        // a row of [id, name, city], a row of id, name, zip gets here with matched_ at 2 and ends
        // with names_ as [id, name, zip].
        names_.assign(form.begin(), form.begin() + static_cast<std::ptrdiff_t>(matched_));
    }
    names_.emplace_back(name);
}

void RowSet::addText(std::string_view name, WireScalar::Kind kind, std::string_view text) {
    if (text_.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
        throw WireError("a synchronization frame is too long");
    Member m;
    m.kind = kind;
    // Taken before the append, while the buffer's size is still the place where this text will
    // start.
    m.offset = static_cast<std::uint32_t>(text_.size());
    m.length = static_cast<std::uint32_t>(text.size());
    text_.append(text);
    add(name, m);
}

void RowSet::endRow() {
    // A row may also stop short of the form: after [id, name], a row with only id has matched_ at
    // 1 of 2 and needs a form of its own. Testing matching_ first keeps the first row from
    // indexing forms_ with kNoForm.
    if (!(matching_ && matched_ == forms_[last_].size())) {
        if (matching_) names_.assign(forms_[last_].begin(), forms_[last_].begin() + static_cast<std::ptrdiff_t>(matched_));
        last_ = formOfDifferentRow();
    }
    rows_.push_back({last_, first_});
}

RowSet::Form RowSet::formOfDifferentRow() {
    // Names in order, equal ones side by side, the later after the earlier.
    std::vector<std::size_t> order(names_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort has to be stable: equal names stay in order of arrival, so the last copy below is
    // the last value. For a=1, b=2, a=3 the order is 0, 2, 1; place 0 takes 3, place 2 is dropped,
    // and [a, b] with 3, 2 remains.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return names_[a] < names_[b]; });
    std::vector<char> drop(names_.size(), 0);
    bool twice = false;
    std::size_t kept = order.empty() ? 0 : order[0];
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (names_[order[i]] != names_[kept]) {
            kept = order[i];
            continue;
        }
        // The first place keeps the last value, as a document would.
        members_[first_ + kept] = members_[first_ + order[i]];
        drop[order[i]] = 1;
        twice = true;
    }
    if (twice) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (drop[i]) continue;
            // Spares a string from being moved onto itself while nothing has been dropped before
            // it.
            if (out != i) {
                members_[first_ + out] = members_[first_ + i];
                names_[out] = std::move(names_[i]);
            }
            ++out;
        }
        names_.resize(out);
        members_.resize(first_ + out);
    }
    // Order is part of the key, so [a, b] and [b, a] are two forms.
    auto found = formIds_.find(names_);
    if (found != formIds_.end()) return found->second;
    const Form id = static_cast<Form>(forms_.size());
    forms_.push_back(names_);
    formIds_.emplace(names_, id);
    return id;
}

std::vector<nlohmann::json> RowSet::toJson() const {
    std::vector<nlohmann::json> out;
    out.reserve(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Names& names = namesOf(r);
        nlohmann::json row = nlohmann::json::object();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Member& m = members_[rows_[r].first + i];
            const std::string_view text = std::string_view(text_).substr(m.offset, m.length);
            // Naming the member creates it as null, which is why the Null case has nothing left to
            // do. The document sorts its names, so the order held in the form is not carried over.
            nlohmann::json& v = row[names[i]];
            switch (m.kind) {
                case WireScalar::Kind::Null:
                    break;
                case WireScalar::Kind::Boolean:
                    v = m.integer != 0;
                    break;
                case WireScalar::Kind::Integer:
                    v = m.integer;
                    break;
                case WireScalar::Kind::String:
                    v = std::string(text);
                    break;
                default:
                    v = nlohmann::json::parse(text);
                    break;
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

RowSet RowSet::fromJson(const std::vector<nlohmann::json>& rows) {
    RowSet set;
    for (const auto& row : rows) {
        if (!row.is_object()) throw WireError("a row must be an object");
        set.beginRow();
        for (const auto& [name, v] : row.items()) {
            const WireScalar s = WireScalar::of(v);
            switch (s.kind) {
                case WireScalar::Kind::Null:
                    set.addNull(name);
                    break;
                case WireScalar::Kind::Boolean:
                    set.addBoolean(name, s.boolean);
                    break;
                case WireScalar::Kind::Integer:
                    set.addInteger(name, s.integer);
                    break;
                case WireScalar::Kind::String:
                    set.addText(name, s.kind, s.text);
                    break;
                default:
                    // The dumped text is a temporary, but addText copies it into the buffer before
                    // the call ends. toJson parses it back.
                    set.addText(name, s.kind, v.dump());
                    break;
            }
        }
        set.endRow();
    }
    return set;
}

}  // namespace mobile::wire
